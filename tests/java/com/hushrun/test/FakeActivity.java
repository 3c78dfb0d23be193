package com.hushrun.test;

import android.os.Vibrator;

/** The host activity as far as the game asks it: its system services. */
public class FakeActivity {
    private static int asked;
    private final Vibrator vibrator = new Vibrator();

    public Object getSystemService(String name) {
        ++asked;
        return "vibrator".equals(name) ? vibrator : null;
    }

    /** How often a service was asked for since the last call. */
    public static int takeAsked() {
        int n = asked;
        asked = 0;
        return n;
    }
}
