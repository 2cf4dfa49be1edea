#pragma once
// The keys of the language file (resources/Language/English) by purpose. The code looks up the
// first two itself; the others are for the LanguageHelper labels of the screens' templates,
// grouped by screen in blocks of ten.

struct TextKey {
    static constexpr int GameTitle = 1;
    static constexpr int EquipTopLevel = 2;  // the equip center's toast when no further level can be bought
    static constexpr int Loading = 3;        // the loading dialog's caption

    // main screen: 10 settings, 11 remove ads, 12 hall (back), 13 bag, 14 minerals, 15 gold
    static constexpr int MainFirst = 10;
    // sales center: 20 title, 21 hint, 22 sell, 23 sell x2, 24 total
    static constexpr int SalesFirst = 20;
    // equip center: 30 title, 31 attack, 32 price, 33 upgrade, 34 free upgrade, 35 next bomb
    static constexpr int EquipFirst = 30;
    // elevator: 40 title, 41 hint
    static constexpr int ElevatorFirst = 40;
    // guide steps 0 to 5: 50 walk, 51 portal, 52 back button, 53 sales, 54 equip, 55 elevator
    static constexpr int GuideFirst = 50;
    // message box: 60 OK, 61 Cancel, 62 title
    static constexpr int MessageBoxFirst = 60;
    // settings: 70 music, 71 sound, 72 vibration (the title is 10)
    static constexpr int SettingsFirst = 70;
};
