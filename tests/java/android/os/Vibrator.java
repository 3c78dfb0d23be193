package android.os;

import java.util.ArrayList;
import java.util.List;

/** The "vibrator" service of the fake activity: records what it is asked. */
public class Vibrator {
    private static final List<String> calls = new ArrayList<>();

    public void vibrate(long milliseconds) {
        record("vibrate(" + milliseconds + ")");
    }

    public void vibrate(VibrationEffect effect) {
        if (Build.VERSION.SDK_INT < 26) throw new NoSuchMethodError("vibrate(VibrationEffect) needs API 26");
        record("vibrate(" + effect + ")");
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    /** Everything asked since the last take, one call per line. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
