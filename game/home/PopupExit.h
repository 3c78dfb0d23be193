#pragma once
// The quit confirmation. It survives screen switches until it closes itself.
class PopupExit {
public:
    static void ShowDialog();
};
