// The stress scene, made of the game itself: the game boots as the app does (loading screen, main
// screen, the character in level 1), the level is filled up to 400 buildings from the baked
// building templates, and every 1.5 s a wave of 30 armed bombs is placed among fresh buildings,
// close enough to set each other off in chains, with the character's attack raised so that each
// hit brings a building down and its pieces fly. The floating texts are kept at 60 on screen: the
// character's indicator shows what its caps allow (about 35) and a second world-space panel over
// the blasts shows the rest, with the same pooled texts.
// Then 900 frames are run and the main thread's CPU time of each frame (update, physics, the
// interface and render submission, and presenting with the GL renderer) is recorded.
//
//   bench_game [--headless] [--resources DIR] [--frames N] [--json] [--no-census]
// --headless runs the null renderer; without it the GL renderer draws into a window (use SDL's
// offscreen driver where there is no display). --json prints one line of figures for bench/run-all.
// --no-census skips counting pieces and texts between frames, which takes longer than a frame and
// would fill a profile (the counts then read 0, and no texts are added past the indicator's).

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/DesktopWindow.h"
#include "app/GameBoot.h"
#include "data/CounterInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunLoop.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/render/FaceCamera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "engine/uirender/UiRenderSystem.h"
#include "engine/uirender/WorldCanvasRenderer.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/MainDialog.h"
#include "world/BattleModule.h"
#include "world/BombGo.h"
#include "world/BuildingGo.h"
#include "world/BuildingModule.h"
#include "world/Fragment.h"
#include "world/PlayerController.h"
#include "world/PlayerTextHud.h"
#include "world/SceneManager.h"
#include "world/TextHUD.h"

namespace {

constexpr int kBuildings = 400;
constexpr int kBombsPerWave = 30;
// A new wave as the last one's fuses burn out: about 30 bombs armed at a time, and about 1,000
// pieces in the air (a piece flies for 2 to 5 s).
constexpr int kWaveFrames = 45;
constexpr int kTexts = 60;
constexpr int kColumns = 20;
constexpr float kSpacing = 2.0f;  // the buildings are about 1.5 wide: 0.5 streets

struct Options {
    bool headless = false;
    bool json = false;
    bool census = true;  // count the pieces and texts after each frame (outside the frame's time)
    int frames = 900;
    std::filesystem::path resources;
};

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// The extra buildings stand on a grid beside the level's own, in rows of 20 with narrow streets.
struct Grid {
    glm::vec3 origin;
    glm::vec3 at(int i) const {
        return origin + glm::vec3((i % kColumns) * kSpacing, 0.0f, (i / kColumns) * kSpacing);
    }
};

class StressLevel {
  public:
    explicit StressLevel(glm::vec3 origin) : grid_{origin} {}

    // Tops the level up to kBuildings standing, with the templates the level itself uses. New
    // buildings take the next free grid cells; the ones brought down stay where they fell.
    void fill(engine::Transform* buildRoot, int levelOwn) {
        BuildingModule& module = *BuildingModule::instance();
        const auto& beans = *module.buildBeanList;
        for (int standing = levelOwn + countStanding(); standing < kBuildings; ++standing) {
            const int i = static_cast<int>(cells_.size());
            const BuildBean& bean = beans[static_cast<size_t>(i) % beans.size()];
            std::string name = fmt::format("BuildingGo{0}_{1}", bean.ModelID, i % 5 + 1);
            BaseFramework::PoolHelper::InitPool<BuildingGo>(name, BuildingGo::kPoolFolder);
            BuildingGo* b = BaseFramework::PoolHelper::Pop<BuildingGo>(name);
            if (!b) return;
            b->transform()->setParent(buildRoot, false);
            b->transform()->setPosition(grid_.at(i));
            b->InitData(&bean);
            b->gameObject()->setActive(true);
            cells_.emplace_back(b);
        }
    }

    // A chain of 30 bombs down the street between the next two untouched rows: each bomb is
    // within reach of the buildings on both sides and of its neighbours, so the first to go off
    // sets off the rest.
    void armWave() {
        const int row = nextRow_;
        if ((row + 2) * kColumns > static_cast<int>(cells_.size())) return;  // no fresh rows left
        nextRow_ += 2;
        const glm::vec3 street = grid_.at(row * kColumns) + glm::vec3(0.0f, 0.0f, kSpacing / 2);
        const float step = (kColumns - 1) * kSpacing / (kBombsPerWave - 1);
        for (int k = 0; k < kBombsPerWave; ++k) {
            BaseFramework::PoolHelper::InitPool<BombGo>(BombGo::kPoolName, BombGo::kPoolFolder);
            BombGo* bomb = BaseFramework::PoolHelper::Pop<BombGo>(BombGo::kPoolName);
            if (!bomb) continue;
            if (PlayerController* player = PlayerController::Instance.get())
                bomb->roleTransform = player->transform();
            bomb->transform()->setPosition(street + glm::vec3(k * step, 0.0f, 0.0f));
            bomb->transform()->setLocalScale(glm::vec3(1.0f));
            bomb->gameObject()->setActive(true);
            bomb->Release();
            ++bombsArmed;
        }
    }

    int countStanding() const {
        int n = 0;
        for (const auto& b : cells_)
            if (b && !b->IsDestroyed()) ++n;
        return n;
    }

    int bombsArmed = 0;

  private:
    Grid grid_;
    std::vector<engine::Ref<BuildingGo>> cells_;
    int nextRow_ = 0;
};

int textsOnScreen() {
    int n = 0;
    for (TextHUD* t : engine::findObjectsOfType<TextHUD>())
        if (t->gameObject()->activeInHierarchy() && !t->isRecycled()) ++n;
    return n;
}

int piecesInTheAir() {
    int n = 0;
    for (Fragment* f : engine::findObjectsOfType<Fragment>())
        if (f->isSeparate && f->gameObject()->activeInHierarchy()) ++n;
    return n;
}

// Keeps the character's floating texts topped up: one mineral and one gold text a frame, each
// rising for 2 s, under the indicator's own caps (30 and 35).
void topUpTexts() {
    PlayerTextHud* hud = PlayerTextHud::Instance.get();
    if (!hud) return;
    hud->ShowTextHud(1, 1);
    hud->ShowGoldHud(BigInt(10));
}

// A world-space panel like the character's indicator, over the blasts, for the texts past the
// indicator's caps.
engine::Transform* makeTextPanel(glm::vec3 at) {
    engine::SceneObject* o = engine::ui::createUiObject("BenchTexts");
    o->addComponent<engine::WorldCanvasRenderer>();
    o->addComponent<engine::FaceCamera>();
    auto* rect = engine::ui::RectTransform::of(o);
    rect->setSizeDelta({200, 200});
    rect->setPosition(at);
    if (PlayerTextHud* hud = PlayerTextHud::Instance.get())
        rect->setLocalScale(hud->transform()->localScale());
    return rect;
}

void showPanelText(engine::Transform* panel) {
    if (TextHUD* text = BaseFramework::PoolHelper::PopUnder<TextHUD>(panel)) text->ShowGoldTxt(BigInt(10));
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--no-census") {
            o.census = false;
        } else if (a == "--frames" && i + 1 < argc) {
            o.frames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--resources" && i + 1 < argc) {
            o.resources = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: bench_game [--headless] [--resources DIR] [--frames N] [--json] [--no-census]\n");
            return false;
        }
    }
    if (o.resources.empty()) o.resources = std::filesystem::path(BF_BENCH_RESOURCES);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    engine::log::setOutputEnabled(false);
    engine::Settings::install(engine::Settings::loadStandard(o.resources / "Settings" / "settings.json"));
    if (!engine::Resources::setRoot(o.resources)) {
        std::fprintf(stderr, "bench_game: no resources at %s\n", o.resources.c_str());
        return 1;
    }
    engine::Application::setHeadless(o.headless);
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("bench_game_{}", getpid());
    std::filesystem::remove_all(data);
    engine::Application::setPersistentDataPath(data.string());
    engine::Prefs::openInstance(data);
    engine::Engine::instance().ensureSystem<engine::PrefsSystem>();
    engine::Font::setDefaultFolder((o.resources / "Font").string());

    std::string error;
    std::unique_ptr<DesktopWindow> window;
    if (!o.headless) {
        window = DesktopWindow::open("bench_game", 450, 800, error);
        if (!window) {
            std::fprintf(stderr, "bench_game: cannot open a window (%s); use --headless\n", error.c_str());
            return 1;
        }
    }
    applySettings();
    installGameServices(window != nullptr);
    engine::RenderSystem::get();
    engine::UiRenderSystem::install();
    registerGameScenes();
    engine::SceneManager::loadScene(kFirstScene);

    engine::RunOptions run;
    if (window) {
        run.beforeFrame = [&] { return window->pumpEvents(); };
        run.afterFrame = [&] { window->present(); };
    }
    // Start-up: the loading screen hands over to the main screen and the character arrives.
    run.maxFrames = 90;
    engine::runLoop(run);
    SceneData* level = SceneManager::locationSceneData;
    if (!level || level->sceneID != 1) {
        GameLogic::Battle::BattleModule::instance()->DeliverToSceneID(1);
        run.maxFrames = 30;
        engine::runLoop(run);
        level = SceneManager::locationSceneData;
    }
    if (!level || level->sceneID != 1 || !level->buildRoot) {
        std::fprintf(stderr, "bench_game: the game did not reach level 1\n");
        return 1;
    }
    if (!BaseFramework::UI::DialogManager::IsDialogShowing<MainDialog>()) {
        std::fprintf(stderr, "bench_game: the main screen is not open\n");
        return 1;
    }
    // One hit brings a building down, so each bomb's blast sets all of that building's pieces flying.
    CounterInfo::instance().atk = BigInt(std::string(40, '9'));

    const glm::vec3 stressOrigin = level->buildRoot->position() + glm::vec3(30.0f, 0.0f, 0.0f);
    StressLevel stress(stressOrigin);
    engine::Transform* panel = makeTextPanel(stressOrigin + glm::vec3(kColumns * kSpacing / 2, 4.0f, 0.0f));
    const int levelOwn = static_cast<int>(level->buildRoot->childCount());
    stress.fill(level->buildRoot.get(), levelOwn);
    const int buildings = levelOwn + stress.countStanding();

    std::vector<double> frameMs;
    int frame = 0, peakPieces = 0;
    std::vector<int> pieces, texts;
    int shownTexts = 0;
    double last = threadCpuMs();
    auto previousAfter = run.afterFrame;
    run.beforeFrame = [&] {
        if (frame % kWaveFrames == 0) {
            // Putting up new buildings is the bench's own stage work, not the frame's.
            stress.fill(level->buildRoot.get(), levelOwn);
            last = threadCpuMs();
            stress.armWave();
        }
        topUpTexts();
        for (int missing = kTexts - shownTexts; missing > 0; --missing) showPanelText(panel);
        return window ? window->pumpEvents() : true;
    };
    run.afterFrame = [&] {
        if (previousAfter) previousAfter();
        double now = threadCpuMs();
        frameMs.push_back(now - last);
        int flying = o.census ? piecesInTheAir() : 0;
        pieces.push_back(flying);
        shownTexts = o.census ? textsOnScreen() : kTexts;
        texts.push_back(shownTexts);
        peakPieces = std::max(peakPieces, flying);
        ++frame;
        last = threadCpuMs();  // the counting above is the bench's own, not the frame's
    };
    run.maxFrames = o.frames;
    engine::runLoop(run);

    const double median = percentile(frameMs, 0.5), p99 = percentile(frameMs, 0.99);
    const double worst = percentile(frameMs, 1.0);
    auto median_of = [](const std::vector<int>& v) {
        return static_cast<int>(percentile(std::vector<double>(v.begin(), v.end()), 0.5));
    };
    const int medianTexts = median_of(texts);
    const std::string scene = fmt::format(
        "{} buildings, {} bombs in chains of {}, {} pieces in the air (median; peak {}), {} texts", buildings,
        stress.bombsArmed, kBombsPerWave, median_of(pieces), peakPieces, medianTexts);
    std::printf("bench_game (%s renderer): %d frames of %s\n", o.headless ? "null" : "GL", frame,
                scene.c_str());
    std::printf(
        "  frame CPU: median %.2f ms (goal <= 3), 99th percentile %.2f ms (goal <= 5), worst %.2f ms\n",
        median, p99, worst);
    if (o.json)
        std::printf("{\"scene\": \"%s\", \"median_ms\": %.4f, \"p99_ms\": %.4f, \"worst_ms\": %.4f}\n",
                    scene.c_str(), median, p99, worst);
    engine::Engine::instance().shutdown();
    engine::Prefs::install(nullptr);
    window.reset();
    std::filesystem::remove_all(data);
    return 0;
}
