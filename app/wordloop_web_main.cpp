// The browser build's entry point: the game's scenes and services on the browser front end.
// main returns at once; the page's animation frames drive the game from then on.
#include <memory>

#include "app/AutomationDump.h"
#include "app/AutomationScene.h"
#include "app/CliApp.h"
#include "app/ScreenDescriptionJson.h"
#include "platform/engine/Ui.h"
#include "app/DailyQuestions.h"
#include "platform/web/BrowserApp.h"

namespace {

engine::web::BrowserApp::Game Wordloop() {
    engine::web::BrowserApp::Game game;
    game.assemble = &wordloop::AssembleWordloop;
    game.dump = [](engine::Engine& engine, std::vector<std::string> oneShots) {
        wordloop::automation::DumpSources sources;
        sources.sounds = std::move(oneShots);
        return wordloop::automation::DumpState(engine, sources);
    };
    game.rect = [](engine::Engine& engine,
                   std::string_view name) -> std::optional<engine::Engine::CanvasRect> {
        const engine::SceneObject* object = wordloop::automation::FindTopmostShown(engine, name);
        if (object == nullptr) {
            return std::nullopt;
        }
        return engine::Engine::RectOf(*object);
    };
    game.operate = [](engine::Engine& engine, std::string_view name, std::optional<float> value) {
        engine::web::BrowserApp::Game::PointerSteps out;
        const engine::SceneObject* object = wordloop::automation::FindTopmostShown(engine, name);
        if (object == nullptr || (value && object->Find<engine::Slider>() == nullptr)) {
            return out;
        }
        const auto steps = value ? wordloop::automation::SlideSteps(engine, *object, *value)
                                 : wordloop::automation::TapSteps(engine, *object);
        for (const auto& step : steps) {
            out.emplace_back(step.action, step.screen);
        }
        return out;
    };
    game.describedAs = &wordloop::ScreenDescriptionJson;
    game.ask = &wordloop::automation::Answer;
    return game;
}

}  // namespace

int main() {
    // Lives as long as the page: the runtime stays up after main returns.
    static std::unique_ptr<engine::web::BrowserApp> app;
    wordloop::automation::UseTodayParameter(engine::web::BrowserApp::TodayParameter());
    app = std::make_unique<engine::web::BrowserApp>(Wordloop());
    app->Start();
    return 0;
}
