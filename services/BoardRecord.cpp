/*
 * Each call goes straight to the engine's preference store under one fixed table and key; no copy
 * of the text is held here.
 */
#include "services/BoardRecord.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"

namespace wordloop {

std::optional<std::string> BoardRecord::Get() {
    return engine::Engine::Get().prefs().GetText(kTable, kKey);
}

void BoardRecord::Set(const std::string& text) {
    engine::Engine::Get().prefs().SetText(kTable, kKey, text);
}

void BoardRecord::Erase() {
    engine::Engine::Get().prefs().EraseText(kTable, kKey);
}

}  // namespace wordloop
