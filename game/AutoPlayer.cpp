#include "game/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "bignum/BigInt.h"
#include "config/BombBean.h"
#include "config/ConfigHelper.h"
#include "core/GameConfig.h"
#include "data/CounterInfo.h"
#include "data/PlayerData.h"
#include "data/UserInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/monopool/MonoPoolHelper.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/EquipCenterDialog.h"
#include "screens/MainDialog.h"
#include "screens/SalesCenterDialog.h"
#include "world/BombGo.h"
#include "world/BuildingGo.h"
#include "world/BuildingModule.h"
#include "world/FuncTriggerPoint.h"
#include "world/PlayerController.h"
#include "world/SceneData.h"
#include "world/SceneManager.h"

using BaseFramework::UI::DialogManager;

namespace {

// How far the knob is dragged from where the finger went down, in screen pixels.
constexpr float kDragPixels = 60.0f;
// Frames to leave between two taps, so a dialog can open or close in between.
constexpr int kTapGap = 12;

std::optional<glm::vec3> CharacterPosition() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return std::nullopt;
    return player->transform()->position();
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Zones of one kind in the scene the player is in.
FuncTriggerPoint* FindZone(FuncTriggerEnum kind) {
    for (FuncTriggerPoint* zone : engine::findObjectsOfType<FuncTriggerPoint>())
        if (zone->funcTriggerEnum == kind) return zone;
    return nullptr;
}

// A building the character can still bomb: standing, with its collider in the world.
engine::Collider* StandingCollider(BuildingGo* building) {
    if (!building || building->IsDestroyed() || !building->gameObject()->activeInHierarchy()) return nullptr;
    auto* collider = building->gameObject()->getComponent<engine::Collider>();
    return collider && collider->enabled() && collider->inWorld() ? collider : nullptr;
}

BigInt MineralValue() {
    UserInfo& user = PlayerData::userInfo();
    BigInt total(0);
    const BuildingModule* module = BuildingModule::instance();
    for (const auto& [kind, count] : user.MineralDic()) {
        if (count <= 0) continue;
        const MineralBean* row = module->GetMineralBeanByMineralEnum(kind);
        if (row) total = total + BigInt(row->Price) * count;
    }
    return total;
}

// The price of the next bomb level the equip center sells; none at the limit.
std::optional<BigInt> NextBombPrice() {
    int level = PlayerData::counterInfo().atkLv;
    int rows = ConfigHelper::GetConfigCount<BombBean>();
    if (level + 2 >= rows) return std::nullopt;
    const BombBean* next = ConfigHelper::GetConfig<BombBean>(level + 1);
    if (!next) return std::nullopt;
    return BigInt(next->Price);
}

template <class T>
T* ShowingDialog() {
    T* dialog = DialogManager::GetDialog<T>();
    return dialog && DialogManager::IsShowing(dialog) ? dialog : nullptr;
}

}  // namespace

AutoPlayer* AutoPlayer::Install() {
    engine::SceneObject* object = engine::SceneObject::create("AutoPlayer");
    engine::dontDestroyOnLoad(object);
    return object->addComponent<AutoPlayer>();
}

// ---- the two fingers

void AutoPlayer::Steer(std::optional<glm::vec2> direction) {
    if (!direction || glm::length(*direction) < 1e-4f) {
        ReleaseStick();
        return;
    }
    glm::vec2 d = glm::normalize(*direction);
    if (!stickDown_) {
        // The stick only takes a touch that begins outside the interface: find such a spot in the
        // lower middle of the screen, where a thumb would go.
        auto* events = engine::ui::EventSystem::current();
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const glm::vec2 candidates[] = {{w * 0.5f, h * 0.3f},
                                        {w * 0.5f, h * 0.45f},
                                        {w * 0.3f, h * 0.35f},
                                        {w * 0.7f, h * 0.35f},
                                        {w * 0.5f, h * 0.6f}};
        bool found = false;
        for (glm::vec2 c : candidates) {
            if (events && !events->raycastAll(c).empty()) continue;
            stickAnchor_ = c;
            found = true;
            break;
        }
        if (!found) return;
        engine::Input::pushTouch(kStickFinger, engine::RawTouch::Down, stickAnchor_);
        stickDown_ = true;
        return;
    }
    // The pad's x is the world's x and its y the world's z.
    engine::Input::pushTouch(kStickFinger, engine::RawTouch::Move, stickAnchor_ + d * kDragPixels);
}

void AutoPlayer::ReleaseStick() {
    if (!stickDown_) return;
    engine::Input::pushTouch(kStickFinger, engine::RawTouch::Up, stickAnchor_);
    stickDown_ = false;
}

bool AutoPlayer::Reachable(engine::ui::Button* button, glm::vec2& screenPoint) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->interactable()) return false;
    auto* rect = engine::ui::RectTransform::of(button->gameObject());
    auto* events = engine::ui::EventSystem::current();
    if (!rect || !events) return false;
    auto corners = rect->worldCorners();
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    screenPoint = engine::ui::RectTransformUtility::worldToScreenPoint(nullptr, centre);
    // Only a tap that the event system would hand to this button counts.
    auto hits = events->raycastAll(screenPoint);
    if (hits.empty()) return false;
    for (engine::Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
        if (t->gameObject() == button->gameObject()) return true;
    return false;
}

bool AutoPlayer::Tap(engine::ui::Button* button) {
    if (tapCooldown_ > 0 || pendingTapUp_) return false;
    glm::vec2 at;
    if (!Reachable(button, at)) {
        if (button == seenButton_.get()) seenButton_.reset();
        return false;
    }
    // A person needs a moment to see a button before tapping it.
    if (button != seenButton_.get()) {
        seenButton_ = engine::Ref<engine::ui::Button>(button);
        seenFor_ = 0;
    }
    if (++seenFor_ < kReactionFrames) return false;
    seenButton_.reset();
    ReleaseStick();
    engine::Input::pushTouch(kTapFinger, engine::RawTouch::Down, at);
    pendingTapUp_ = at;
    tapCooldown_ = kTapGap;
    return true;
}

// ---- each frame

void AutoPlayer::Update() {
    if (pendingTapUp_) {
        engine::Input::pushTouch(kTapFinger, engine::RawTouch::Up, *pendingTapUp_);
        pendingTapUp_.reset();
        return;
    }
    if (tapCooldown_ > 0) --tapCooldown_;
    PlayerController* player = PlayerController::Instance.get();
    if (!player || !ShowingDialog<MainDialog>()) {
        activity_ = "wait for the game";
        ReleaseStick();
        return;
    }
    if (HandleDialogs()) return;
    CounterInfo& counter = PlayerData::counterInfo();
    int scene = counter.locationSceneLv;
    if (scene != lastScene_) {
        lastScene_ = scene;
        soldThisVisit_ = upgradedThisVisit_ = false;
        stalledFrames_ = sidestepFrames_ = 0;
    }
    if (!player->availableMove) {
        activity_ = "travel";
        ReleaseStick();
        return;
    }
    if (counter.guideStep < 6) {
        PlayTutorial(counter.guideStep, scene);
    } else if (scene > 0) {
        PlayLevel();
    } else {
        PlayHall();
    }
}

bool AutoPlayer::HandleDialogs() {
    glm::vec2 at;
    if (auto* sales = ShowingDialog<SalesCenterDialog>()) {
        activity_ = "sell";
        ReleaseStick();
        // Sell when the sale button can be tapped (grey with nothing on offer), else close.
        bool canSell = Reachable(sales->btnOk.get(), at);
        if (Tap(canSell ? sales->btnOk.get() : sales->btnClose.get())) soldThisVisit_ = true;
        return true;
    }
    if (auto* equip = ShowingDialog<EquipCenterDialog>()) {
        activity_ = "upgrade";
        ReleaseStick();
        // Buy while the price is in reach (the button greys when it is not), then close.
        bool canBuy = Reachable(equip->btnOk.get(), at);
        if (Tap(canBuy ? equip->btnOk.get() : equip->btnClose.get()) && !canBuy) upgradedThisVisit_ = true;
        return true;
    }
    return false;
}

// ---- the tutorial

void AutoPlayer::PlayTutorial(int step, int scene) {
    MainDialog* main = ShowingDialog<MainDialog>();
    auto here = CharacterPosition();
    if (!here) return;
    if (step == 0) {
        activity_ = "first steps";
        Steer(glm::vec2(0.0f, 1.0f));
        return;
    }
    if (step <= 2) {
        // The back button shows once the portal point was reached; the guide mask leaves a hole
        // over it.
        if (main && Tap(main->btnBack.get())) {
            activity_ = "back to the hall";
            return;
        }
        SceneData* data = SceneManager::locationSceneData;
        if (scene > 0 && data && !data->guidePoints.empty() && data->guidePoints.front()) {
            activity_ = "walk to the portal point";
            WalkTo(data->guidePoints.front()->position(), 0.05f);
        } else {
            activity_ = "wait for the back button";
            ReleaseStick();
        }
        return;
    }
    if (scene > 0) {
        activity_ = "back to the hall";
        ReleaseStick();
        if (main) Tap(main->btnBack.get());
        return;
    }
    FuncTriggerEnum kind = step == 3   ? FuncTriggerEnum::SalesCenter
                           : step == 4 ? FuncTriggerEnum::EquipCenter
                                       : FuncTriggerEnum::Elevator;
    FuncTriggerPoint* zone = FindZone(kind);
    if (!zone) return;
    activity_ = "tutorial walk";
    VisitZone(zone);
}

// ---- after the tutorial

bool AutoPlayer::WantsToSell() const {
    BigInt value = MineralValue();
    if (value <= BigInt(0)) return false;
    auto price = NextBombPrice();
    if (price && PlayerData::userInfo().Gold + value >= *price) return true;
    // No upgrade in reach: a full bag is still worth the trip.
    return PlayerData::userInfo().totalMineralNum >= 400;
}

void AutoPlayer::PlayLevel() {
    MainDialog* main = ShowingDialog<MainDialog>();
    auto here = CharacterPosition();
    SceneData* data = SceneManager::locationSceneData;
    if (!here || !data || !data->buildRoot) return;
    BuildingGo* nearest = nullptr;
    engine::Collider* nearestCollider = nullptr;
    float best = std::numeric_limits<float>::max();
    std::vector<engine::Collider*> standing;
    for (BuildingGo* building : data->buildRoot->gameObject()->getComponentsInChildren<BuildingGo>()) {
        engine::Collider* collider = StandingCollider(building);
        if (!collider) continue;
        standing.push_back(collider);
        float d = FlatDistance(collider->closestPoint(*here), *here);
        if (d < best) {
            best = d;
            nearest = building;
            nearestCollider = collider;
        }
    }
    if (!nearest || WantsToSell()) {
        activity_ = nearest ? "back to the hall to sell" : "level cleared: back to the hall";
        ReleaseStick();
        if (main) Tap(main->btnBack.get());
        return;
    }
    if (auto away = WatchSpot(*here)) {
        activity_ = "watch the chain";
        WalkTo(*away, 0.1f);
        return;
    }
    if (auto spot = ChainSpot(nearestCollider, standing)) {
        activity_ = "bomb for a chain";
        WalkTo(*spot, 0.05f);
        return;
    }
    // Close enough for the character's own search: stand still and let it bomb.
    const float reach = std::max(0.2f, PlayerController::Instance->detectDistance * 0.6f);
    if (best <= reach) {
        activity_ = "bomb";
        ReleaseStick();
        stalledFrames_ = 0;
        return;
    }
    activity_ = "walk to building";
    WalkTo(nearestCollider->closestPoint(*here), reach * 0.5f);
}

namespace {

bool Bombed(const PlayerController& player, const engine::Collider* collider) {
    return std::any_of(player.putedBomb.begin(), player.putedBomb.end(),
                       [collider](const engine::Ref<engine::Collider>& c) { return c.get() == collider; });
}

// A spot on the ground `standOff` off `wall`, towards `towards`; none when the two coincide.
std::optional<glm::vec3> OffWall(const glm::vec3& wall, const glm::vec3& towards, float standOff) {
    glm::vec2 back(towards.x - wall.x, towards.z - wall.z);
    const float gap = glm::length(back);
    if (gap < 1e-3f) return std::nullopt;
    back *= std::min(standOff, gap * 0.4f) / gap;
    return glm::vec3(wall.x + back.x, 0.0f, wall.z + back.y);
}

}  // namespace

// A person's way to set off a chain. When the bomb just put still has most of its fuse, the next
// one should go on the unbombed wall nearest to it (within a chain's reach): stand just off that
// wall, and the first blast sets the second bomb off. Otherwise, when the building it is after
// stands close beside an unbombed one, wait in the gap between the two, so its bomb goes on the
// wall facing the neighbour and the neighbour's can follow across the gap. None when neither
// applies.
std::optional<glm::vec3> AutoPlayer::ChainSpot(engine::Collider* current,
                                               const std::vector<engine::Collider*>& standing) const {
    PlayerController* player = PlayerController::Instance.get();
    if (!player || !current) return std::nullopt;
    if (!player->putedBomb.empty() && engine::Time::time() - player->lastPutTime <= kChainWindow) {
        const glm::vec3 bomb = player->putPos;
        std::optional<glm::vec3> spot;
        float closest = kChainReach;
        for (engine::Collider* other : standing) {
            if (Bombed(*player, other)) continue;
            const glm::vec3 wall = other->closestPoint(bomb);
            const float apart = glm::distance(wall, bomb);
            if (!(apart < closest)) continue;
            if (auto off = OffWall(wall, bomb, kStandOff)) {
                closest = apart;
                spot = off;
            }
        }
        if (spot) return spot;
    }
    // The character bombs whatever comes within its reach on the way, so the first bomb may go on
    // the wrong side; standing in the gap anyway puts the next one on the facing wall.
    const glm::vec3 middle = current->bounds().center;
    std::optional<glm::vec3> spot;
    float narrowest = kPairGap;
    for (engine::Collider* other : standing) {
        if (other == current || Bombed(*player, other)) continue;
        // The facing points of the two walls, at the height a bomb sits.
        glm::vec3 theirs = other->closestPoint(glm::vec3(middle.x, kBombHeight, middle.z));
        const glm::vec3 ours = current->closestPoint(theirs);
        theirs = other->closestPoint(ours);
        const float gap = FlatDistance(ours, theirs);
        if (gap < kNarrowestGap || !(gap < narrowest)) continue;
        if (auto off = OffWall(ours, theirs, kStandOff)) {
            narrowest = gap;
            spot = off;
        }
    }
    return spot;
}

// With two armed bombs within a chain's reach of each other close by, a person steps back
// towards the camera to watch them go off (the bolt between them would run through the
// character). Where to stand for that, or none.
std::optional<glm::vec3> AutoPlayer::WatchSpot(const glm::vec3& here) const {
    PlayerController* player = PlayerController::Instance.get();
    engine::Camera* camera = engine::Camera::main();
    if (!player || player->putedBomb.size() < 2 || !camera) return std::nullopt;
    std::vector<glm::vec3> armed;
    for (BombGo* bomb : BaseFramework::PoolHelper::GetShowingItems<BombGo>(BombGo::kPoolName))
        if (bomb->isRelease) armed.push_back(bomb->transform()->position());
    for (size_t i = 0; i < armed.size(); ++i)
        for (size_t j = i + 1; j < armed.size(); ++j) {
            if (glm::distance(armed[i], armed[j]) > GameConfig::BOMB_RADIUS) continue;
            const glm::vec3 middle = (armed[i] + armed[j]) * 0.5f;
            if (FlatDistance(middle, here) > kWatchDistance) continue;
            glm::vec3 towards = camera->transform()->position() - middle;
            towards.y = 0;
            if (glm::length(towards) < 1e-3f) continue;
            return glm::vec3(middle.x, 0.0f, middle.z) + glm::normalize(towards) * kWatchDistance;
        }
    return std::nullopt;
}

void AutoPlayer::PlayHall() {
    auto here = CharacterPosition();
    if (!here) return;
    FuncTriggerEnum kind = FuncTriggerEnum::Elevator;
    if (!soldThisVisit_ && MineralValue() > BigInt(0)) {
        kind = FuncTriggerEnum::SalesCenter;
    } else if (!upgradedThisVisit_) {
        auto price = NextBombPrice();
        if (price && PlayerData::userInfo().IsGoldEnough(*price)) kind = FuncTriggerEnum::EquipCenter;
    }
    FuncTriggerPoint* zone = FindZone(kind);
    if (!zone) return;
    activity_ = kind == FuncTriggerEnum::SalesCenter   ? "walk to the sales center"
                : kind == FuncTriggerEnum::EquipCenter ? "walk to the equip center"
                                                       : "walk to the elevator";
    VisitZone(zone);
}

// A zone acts when the character walks into it: standing in it already (a restart puts the
// character where it stood) does nothing, so it steps out and comes back.
void AutoPlayer::VisitZone(FuncTriggerPoint* zone) {
    const glm::vec3 centre = zone->transform()->position();
    if (stepOutFrames_ > 0) {
        --stepOutFrames_;
        activity_ += " (stepping out first)";
        WalkTo(centre + glm::vec3(0.0f, 0.0f, -3.0f), 0.3f);
        return;
    }
    if (!WalkTo(centre, 0.05f)) {
        waitedInZone_ = 0;
        return;
    }
    // Arrived: the zone's dialog or journey comes within a few frames, else it never will.
    if (++waitedInZone_ > 45) {
        waitedInZone_ = 0;
        stepOutFrames_ = 40;
    }
}

// Steers towards the target; true once within `arriveWithin` on the ground plane. When the
// character makes no headway (a wall or a building in the way) it sidesteps for a moment.
bool AutoPlayer::WalkTo(const glm::vec3& target, float arriveWithin) {
    auto here = CharacterPosition();
    if (!here) return false;
    glm::vec2 to(target.x - here->x, target.z - here->z);
    if (glm::length(to) <= arriveWithin) {
        ReleaseStick();
        return true;
    }
    if (sidestepFrames_ > 0) {
        --sidestepFrames_;
        Steer(sidestep_);
        lastPosition_ = *here;
        return false;
    }
    if (stickDown_ && FlatDistance(*here, lastPosition_) < 0.002f) {
        if (++stalledFrames_ > 20) {
            stalledFrames_ = 0;
            sidestepFrames_ = 15;
            glm::vec2 across(-to.y, to.x);
            // Alternate sides, so two obstacles cannot trap it for good.
            sidestep_ = (engine::Time::frameCount() / 64) % 2 == 0 ? across : -across;
        }
    } else {
        stalledFrames_ = 0;
    }
    lastPosition_ = *here;
    Steer(to);
    return false;
}
