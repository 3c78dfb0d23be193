package com.hushrun.test;

public interface Listener {
    void onThing(String text, boolean flag);

    void onNumbers(int small, long big);

    void onNothing();
}
