// The stress scene, made of the game itself: the game boots as the app does (loading screen, main
// screen, the character in level 1), the level is filled up to 400 buildings from the baked
// building templates, and every 1.5 s a chain of 30 armed bombs is placed down a street of fresh
// buildings, close enough to set each other off, with the character's attack raised so that each
// hit brings a building down and its pieces fly. The streets are taken in turn, round and round,
// and their buildings put up again before each chain. The floating texts are kept at 60 on
// screen: the character's indicator shows what its caps allow (about 35) and a second world-space
// panel over the blasts shows the rest, with the same pooled texts.
// After 6 s to fill the air, 900 frames are run and the main thread's CPU time of each frame
// (update, physics, the interface and render submission, and presenting with the GL renderer) is
// recorded.
//
//   bench_game [--headless] [--resources DIR] [--frames N] [--json] [--no-census] [--frame-log FILE]
// --headless runs the null renderer; without it the GL renderer draws into a window (use SDL's
// offscreen driver where there is no display). --json prints one line of figures for bench/run-all.
// --no-census skips counting pieces and texts between frames, which takes longer than a frame and
// would fill a profile (the counts then read 0, and no texts are added past the indicator's).
// --frame-log writes a line per measured frame: its number, CPU ms, the thread's CLOCK_MONOTONIC
// at its start and end (to cut a profile recorded with `perf record -k CLOCK_MONOTONIC` to the slow
// frames), and the census.
// Under `valgrind --tool=callgrind --collect-atstart=no` the measured frames' own work is collected
// and nothing else: instruction counts hold still where times swing from run to run.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT \
    do {                         \
    } while (0)
#endif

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
// A chain of 30 every 1.5 s, half a fuse (3 s), keeps about 1,000 pieces in the air: a broken
// building goes back to its pool, pieces and all, 3 s after it broke. The first 6 s are not
// measured: the first chain goes off at 3 s, and the air fills up over the next 3.
constexpr int kWaveFrames = 45;
constexpr int kFuseFrames = 90;
constexpr int kWarmUpFrames = 2 * kFuseFrames;
constexpr int kTexts = 60;
constexpr int kColumns = 20;
constexpr float kSpacing = 2.0f;  // the buildings are about 1.5 wide: 0.5 streets

struct Options {
    bool headless = false;
    bool json = false;
    bool census = true;  // count the pieces and texts after each frame (outside the frame's time)
    int frames = 900;
    std::filesystem::path resources;
    std::filesystem::path frameLog;
};

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double monotonicS() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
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
    // The waves go down the rows in pairs; a last, partly filled row only stands.
    StressLevel(glm::vec3 origin, int levelOwn)
        : grid_{origin}, cells_(static_cast<size_t>(std::max(2 * kColumns, kBuildings - levelOwn))) {
        rows_ = static_cast<int>(cells_.size()) / kColumns / 2 * 2;
    }

    // Puts up a building in every cell whose last one was brought down (or that never had one), so
    // that the level stands at kBuildings with the templates the level itself uses.
    void fill(engine::Transform* buildRoot) {
        for (int i = 0; i < static_cast<int>(cells_.size()); ++i) putUp(buildRoot, i);
    }

    // A chain of 30 bombs down the street between the next two rows of the ring: each bomb is
    // within reach of the buildings on both sides and of its neighbours, so the first to go off
    // sets off the rest. The two rows are built up again first; the ring is long enough that
    // their last wave's pieces have long flown home.
    void armWave(engine::Transform* buildRoot) {
        const int row = nextRow_;
        nextRow_ = (nextRow_ + 2) % rows_;
        dropBroken();
        for (int i = row * kColumns; i < (row + 2) * kColumns; ++i) putUp(buildRoot, i);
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
    // The game never takes a broken building out of its pool again (its pieces are gone), so the
    // ones back in their pools go for good, and the pools make fresh copies.
    void dropBroken() {
        for (auto& cell : cells_) {
            BuildingGo* b = cell.get();
            if (!b || !b->IsDestroyed() || !b->isRecycled()) continue;
            engine::destroyImmediate(b->gameObject());
            cell = nullptr;
        }
    }

    void putUp(engine::Transform* buildRoot, int i) {
        engine::Ref<BuildingGo>& cell = cells_[static_cast<size_t>(i)];
        if (cell && !cell->IsDestroyed()) return;
        const auto& beans = *BuildingModule::instance()->buildBeanList;
        const BuildBean& bean = beans[static_cast<size_t>(i) % beans.size()];
        std::string name = fmt::format("BuildingGo{0}_{1}", bean.ModelID, i % 5 + 1);
        BaseFramework::PoolHelper::InitPool<BuildingGo>(name, BuildingGo::kPoolFolder);
        BuildingGo* b = BaseFramework::PoolHelper::Pop<BuildingGo>(name);
        if (!b) return;
        b->transform()->setParent(buildRoot, false);
        b->transform()->setPosition(grid_.at(i));
        b->InitData(&bean);
        b->gameObject()->setActive(true);
        cell = b;
    }

    Grid grid_;
    std::vector<engine::Ref<BuildingGo>> cells_;
    int rows_ = 0;
    int nextRow_ = 0;
};

int bombsArmedNow() {
    int n = 0;
    for (BombGo* b : engine::findObjectsOfType<BombGo>())
        if (b->isRelease) ++n;
    return n;
}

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
        } else if (a == "--frame-log" && i + 1 < argc) {
            o.frameLog = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: bench_game [--headless] [--resources DIR] [--frames N] [--json] [--no-census] "
                "[--frame-log FILE]\n");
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
    const int levelOwn = static_cast<int>(level->buildRoot->childCount());
    StressLevel stress(stressOrigin, levelOwn);
    engine::Transform* panel = makeTextPanel(stressOrigin + glm::vec3(kColumns * kSpacing / 2, 4.0f, 0.0f));
    stress.fill(level->buildRoot.get());
    const int buildings = levelOwn + stress.countStanding();

    std::vector<double> frameMs;
    int frame = 0, peakPieces = 0;
    std::vector<int> pieces, texts, armed;
    int shownTexts = 0;
    double last = threadCpuMs(), lastWall = monotonicS();
    bool collecting = false;  // callgrind collects: inside a measured frame
    FILE* log = o.frameLog.empty() ? nullptr : std::fopen(o.frameLog.c_str(), "w");
    if (!o.frameLog.empty() && !log) {
        std::fprintf(stderr, "bench_game: cannot write %s\n", o.frameLog.c_str());
        return 1;
    }
    if (log) std::fprintf(log, "# frame cpu_ms start_s end_s pieces texts armed\n");
    auto previousAfter = run.afterFrame;
    run.beforeFrame = [&] {
        if (frame % kWaveFrames == 0) {
            if (collecting) CALLGRIND_TOGGLE_COLLECT;
            stress.armWave(level->buildRoot.get());
            // Putting up the buildings is the bench's own stage work; arming the bombs is the frame's.
            if (collecting) CALLGRIND_TOGGLE_COLLECT;
            last = threadCpuMs();
            lastWall = monotonicS();
        }
        topUpTexts();
        for (int missing = kTexts - shownTexts; missing > 0; --missing) showPanelText(panel);
        return window ? window->pumpEvents() : true;
    };
    run.afterFrame = [&] {
        if (previousAfter) previousAfter();
        double now = threadCpuMs(), nowWall = monotonicS();
        if (collecting) CALLGRIND_TOGGLE_COLLECT;
        collecting = false;
        const bool recorded = frame >= kWarmUpFrames;
        if (recorded) frameMs.push_back(now - last);
        shownTexts = o.census ? textsOnScreen() : kTexts;
        if (recorded && o.census) {
            const int flying = piecesInTheAir();
            pieces.push_back(flying);
            texts.push_back(shownTexts);
            armed.push_back(bombsArmedNow());
            peakPieces = std::max(peakPieces, flying);
        }
        if (recorded && log)
            std::fprintf(log, "%d %.4f %.6f %.6f %d %d %d\n", frame, now - last, lastWall, nowWall,
                         pieces.empty() ? 0 : pieces.back(), shownTexts, armed.empty() ? 0 : armed.back());
        ++frame;
        last = threadCpuMs();  // the counting above is the bench's own, not the frame's
        lastWall = monotonicS();
        if (frame >= kWarmUpFrames && frame < kWarmUpFrames + o.frames) {
            collecting = true;
            CALLGRIND_TOGGLE_COLLECT;
        }
    };
    run.maxFrames = kWarmUpFrames + o.frames;
    engine::runLoop(run);

    const double median = percentile(frameMs, 0.5), p99 = percentile(frameMs, 0.99);
    const double worst = percentile(frameMs, 1.0);
    auto median_of = [](const std::vector<int>& v) {
        if (v.empty()) return 0;
        return static_cast<int>(percentile(std::vector<double>(v.begin(), v.end()), 0.5));
    };
    const std::string scene = fmt::format(
        "{} buildings, a chain of {} bombs every {:.1f} s ({} armed, median), {} pieces in the air (median; "
        "peak "
        "{}), {} texts",
        buildings, kBombsPerWave, kWaveFrames / 30.0, median_of(armed), median_of(pieces), peakPieces,
        median_of(texts));
    std::printf("bench_game (%s renderer): %zu frames of %s, after %d frames to warm up\n",
                o.headless ? "null" : "GL", frameMs.size(), scene.c_str(), kWarmUpFrames);
    std::printf(
        "  frame CPU: median %.2f ms (goal <= 3), 99th percentile %.2f ms (goal <= 5), worst %.2f ms\n",
        median, p99, worst);
    if (o.json)
        std::printf("{\"scene\": \"%s\", \"median_ms\": %.4f, \"p99_ms\": %.4f, \"worst_ms\": %.4f}\n",
                    scene.c_str(), median, p99, worst);
    if (log) std::fclose(log);
    engine::Engine::instance().shutdown();
    engine::Prefs::install(nullptr);
    window.reset();
    std::filesystem::remove_all(data);
    return 0;
}
