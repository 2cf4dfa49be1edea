/*
 * Mirrors the player's wallet: Start fills everything once, then events update single parts until
 * OnDialogDestroy unsubscribes. detailItemDic maps a listed mineral kind to its slot, and
 * hidedDetailItem keeps the slot that OnMineralHide freed last, for OnMineralNew to take over.
 * When a new kind replaces an old one, MINERAL_HIDEDISPLAY therefore has to come before
 * MINERAL_NEW. The back button also moves the tutorial on at step 2.
 */
#include "screens/MainDialog.h"

#include <string>

#include "config/ConfigHelper.h"
#include "config/MineralBean.h"
#include "core/EventID.h"
#include "core/GameConfig.h"
#include "data/PlayerData.h"
#include "framework/core/EventManager.h"
#include "framework/resource/TPAtlasManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "framework/ui/widget/ButtonExtension.h"
#include "framework/ui/widget/SpriteBridge.h"
#include "screens/Effect_P_MineralPop.h"
#include "screens/GuideDialog.h"
#include "screens/SettingDialog.h"
#include "screens/WorldLink.h"

using BaseFramework::EventManager;
using BaseFramework::MakeListener;
using BaseFramework::UI::ButtonExtension;
using BaseFramework::UI::DialogManager;

namespace {

engine::Transform* ChildNamed(engine::Transform* root, const char* name) {
    return root ? root->find(name) : nullptr;
}

}  // namespace

// slots

MainDialog::DetailItem::DetailItem(engine::Transform* root) : itemRoot(root) {
    // A missing child leaves its reference empty and the setters skip it, so a slot without an
    // icon or a number can still be used.
    if (engine::Transform* i = ChildNamed(root, "Icon"))
        icon = i->gameObject()->getComponent<engine::ui::Image>();
    if (engine::Transform* t = ChildNamed(root, "txtNum"))
        txtNum = t->gameObject()->getComponent<engine::ui::Text>();
}

void MainDialog::DetailItem::SetKind(int32_t mineralEnum, int32_t count) {
    if (icon) icon->setSprite(MineralIcon(mineralEnum));
    SetCount(count);
}

void MainDialog::DetailItem::SetCount(int32_t count) {
    if (txtNum) txtNum->setText(std::to_string(count));
}

void MainDialog::DetailItem::SetShown(bool shown) {
    if (itemRoot) itemRoot->gameObject()->setActive(shown);
}

bool MainDialog::DetailItem::IsShown() const {
    return itemRoot && itemRoot->gameObject()->activeSelf();
}

engine::ui::SpriteRef MainDialog::MineralIcon(int32_t mineralEnum) {
    const MineralBean* row = ConfigHelper::GetConfig<MineralBean>(mineralEnum);
    // A kind without a table row has no icon; SetKind passes the null on to the image.
    if (!row) return nullptr;
    return BaseFramework::UI::ToUiSprite(
        BaseFramework::TPAtlasManager::GetSprite(GameAtlas::ItemAtlas, std::to_string(row->IconID)));
}

// start and end

void MainDialog::Start() {
    // Opens the tutorial overlay with its mask hidden until a step aims it. With the hide type the
    // target and size are not read.
    if (GuideDialog* guide = DialogManager::Open<GuideDialog>(GuideDialog::kLayer))
        guide->FoucsOn(nullptr, GuideDialog::kHideType, false, 400.0f);

    if (btnSetting)
        ButtonExtension::AddClick(btnSetting.get(), [] { DialogManager::Open<SettingDialog>(0); });
    if (btnRemoveAD)
        ButtonExtension::AddClick(btnRemoveAD.get(), [this] {
            PlayerData::userInfo().RemovedAD = true;
            btnRemoveAD->gameObject()->setActive(false);
        });
    if (btnBack) ButtonExtension::AddClick(btnBack.get(), [this] { OnBackClick(); });
    if (btnBag)
        ButtonExtension::AddClick(btnBag.get(), [this] {
            if (detailPanel) detailPanel->gameObject()->setActive(!detailPanel->gameObject()->activeSelf());
        });

    Subscribe(true);

    RefreshGold();
    FillDetailPanel();
    if (PlayerData::userInfo().RemovedAD && btnRemoveAD) btnRemoveAD->gameObject()->setActive(false);
    RefreshTotal();
    OnDeliverScene();
}

void MainDialog::OnDialogDestroy() {
    Subscribe(false);
}

// Both branches must list the same events and methods: one added but not removed would leave the
// event manager calling a destroyed dialog.
void MainDialog::Subscribe(bool on) {
    if (on) {
        EventManager::AddEvent(EventID::GOLD_CHANGED, MakeListener(this, &MainDialog::RefreshGold));
        EventManager::AddEvent(EventID::MINERALNUM_CHANGED,
                               MakeListener(this, &MainDialog::OnMineralNumChanged));
        EventManager::AddEvent(EventID::MINERAL_NEW, MakeListener(this, &MainDialog::OnMineralNew));
        EventManager::AddEvent(EventID::MINERAL_HIDEDISPLAY, MakeListener(this, &MainDialog::OnMineralHide));
        return;
    }
    EventManager::RemoveEvent(EventID::GOLD_CHANGED, MakeListener(this, &MainDialog::RefreshGold));
    EventManager::RemoveEvent(EventID::MINERALNUM_CHANGED,
                              MakeListener(this, &MainDialog::OnMineralNumChanged));
    EventManager::RemoveEvent(EventID::MINERAL_NEW, MakeListener(this, &MainDialog::OnMineralNew));
    EventManager::RemoveEvent(EventID::MINERAL_HIDEDISPLAY, MakeListener(this, &MainDialog::OnMineralHide));
}

// what it shows

void MainDialog::RefreshGold() {
    if (txtGold) txtGold->setText(PlayerData::userInfo().Gold.ToUnitFormat());
}

void MainDialog::RefreshTotal() {
    if (txtTotalNum) txtTotalNum->setText(std::to_string(PlayerData::userInfo().totalMineralNum));
}

// Slot i shows the i-th listed kind: with three kinds listed, slots 0 to 2 are filled and 3 to 9
// are hidden. A listed kind with count 0 gets a map entry too, only with its slot hidden, so that
// OnMineralNumChanged can show it later. A panel with fewer slots ends the loop early.
void MainDialog::FillDetailPanel() {
    detailItemDic.clear();
    if (!detailPanel) return;
    UserInfo& wallet = PlayerData::userInfo();
    const std::vector<int32_t> listed = wallet.LimitMineralEnums();
    for (int i = 0; i < kSlotCount; ++i) {
        engine::Transform* slot = detailPanel->child(static_cast<size_t>(i));
        if (!slot) break;
        if (static_cast<size_t>(i) >= listed.size()) {
            slot->gameObject()->setActive(false);
            continue;
        }
        int32_t kind = listed[static_cast<size_t>(i)];
        int32_t count = wallet.MineralCount(kind);
        DetailItem item(slot);
        item.SetKind(kind, count);
        item.SetShown(count > 0);
        // DetailItem has no default constructor, so the map's operator[] would not compile here.
        detailItemDic.insert_or_assign(kind, item);
    }
}

void MainDialog::OnMineralNumChanged(int32_t kind) {
    auto it = detailItemDic.find(kind);
    // A kind without a slot changes only the total. Falling to 0 hides the slot but keeps its
    // entry, so the next gain brings it back.
    if (it != detailItemDic.end()) {
        int32_t count = PlayerData::userInfo().MineralCount(kind);
        it->second.SetCount(count);
        it->second.SetShown(count > 0);
    }
    RefreshTotal();
}

void MainDialog::OnMineralNew(int32_t kind) {
    // Taken and cleared at once, so a freed slot is handed out a single time.
    std::optional<DetailItem> item = hidedDetailItem;
    hidedDetailItem.reset();
    if (!item) {
        if (!detailPanel) return;
        // Expects the list to contain the new kind already: with three listed, two slots at the
        // front are in use and child(2) is the next free one.
        size_t listed = PlayerData::userInfo().LimitMineralEnums().size();
        engine::Transform* slot = listed > 0 ? detailPanel->child(listed - 1) : nullptr;
        if (!slot) return;
        item.emplace(slot);
    }
    item->SetKind(kind, PlayerData::userInfo().MineralCount(kind));
    // Puts the newest kind first and moves the others back by one, which keeps the unused slots at
    // the end, where the lookup by list size expects them.
    if (item->itemRoot) item->itemRoot->setAsFirstSibling();
    item->SetShown(true);
    Effect_P_MineralPop::PopOver(item->itemRoot.get());
    detailItemDic.insert_or_assign(kind, *item);
}

void MainDialog::OnMineralHide(int32_t kind) {
    auto it = detailItemDic.find(kind);
    if (it == detailItemDic.end()) return;
    // Copied before the erase, which destroys the map's own item. One slot is remembered at a
    // time, so a second hide before the next new kind replaces it.
    hidedDetailItem = it->second;
    it->second.SetShown(false);
    detailItemDic.erase(it);
}

// travel and the tutorial

void MainDialog::OnBackClick() {
    WorldLink::ShowPortal();
    // GUIDE_MOVE runs whatever action is pending, so raising it at another step could finish the
    // wrong one; there the click only shows the portal.
    if (PlayerData::counterInfo().guideStep != 2) return;
    // Normally runs Guide3's action, which sets step 3 and stops the delayed dimming. The mask is
    // hidden afterwards for the case that it had already come up.
    EventManager::InvokeEvent(EventID::GUIDE_MOVE);
    if (GuideDialog* guide = DialogManager::Open<GuideDialog>(GuideDialog::kLayer))
        guide->FoucsOn(nullptr, GuideDialog::kHideType, false, 400.0f);
}

void MainDialog::OnDeliverScene() {
    if (!btnBack) return;
    const CounterInfo& counter = PlayerData::counterInfo();
    // At step 2 the button is switched on by Guide3 directly, past this test; calling this method
    // during that step would hide it again.
    bool shown = counter.guideStep >= 3 && counter.locationSceneLv > 0;
    btnBack->gameObject()->setActive(shown);
}

void MainDialog::RegisterTemplateFields() {
    Dialog::DefineFields(engine::ComponentRegistry::define<MainDialog>("MainDialog"))
        .field("txtGold", &MainDialog::txtGold)
        .field("btnSetting", &MainDialog::btnSetting)
        .field("btnRemoveAD", &MainDialog::btnRemoveAD)
        .field("btnBack", &MainDialog::btnBack)
        .field("btnBag", &MainDialog::btnBag)
        .field("txtTotalNum", &MainDialog::txtTotalNum)
        .field("detailPanel", &MainDialog::detailPanel);
}
