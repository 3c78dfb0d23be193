package com.hushrun.test;

import android.os.Vibrator;

/** The host activity as far as the game asks it: its system services. */
public class FakeActivity {
    private final Vibrator vibrator = new Vibrator();

    public Object getSystemService(String name) {
        return "vibrator".equals(name) ? vibrator : null;
    }
}
