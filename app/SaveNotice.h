#pragma once
// A small strip along the bottom of either scene while progress cannot be saved, saying why in
// plain words (the store's own reason); it goes as soon as saving works again. It never takes
// input, so play goes on around and under it.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace wordloop {

class SaveNotice : public engine::Component {
  public:
    engine::SceneObject* strip = nullptr;  // shown while saving fails
    engine::Text* reason = nullptr;

    void Start() override { Update(); }
    void Update() override;

  private:
    std::string shownProblem_;
};

// The notice's object ("SaveNotice", its strip) on top of the scene: one call per scene.
void AddSaveNotice(engine::Scene& scene);

// The reason the shown notice gives, or nullopt when no notice is shown (for the dump).
std::optional<std::string> ShownSaveNotice();

// The second line the notice shows for a store's problem: capitalised, and cut at a word
// before `maxChars` so that it stays legible in its box.
std::string SaveNoticeReason(const std::string& problem, std::size_t maxChars = 64);

}  // namespace wordloop
