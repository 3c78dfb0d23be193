package android.os;

/** Stand-in with the device's constants; an effect says how it was made. */
public class VibrationEffect {
    public static final int DEFAULT_AMPLITUDE = -1;
    public static final int EFFECT_CLICK = 0;
    public static final int EFFECT_DOUBLE_CLICK = 1;
    public static final int EFFECT_TICK = 2;
    public static final int EFFECT_HEAVY_CLICK = 5;

    private final String made;

    private VibrationEffect(String made) {
        this.made = made;
    }

    public static VibrationEffect createOneShot(long milliseconds, int amplitude) {
        return new VibrationEffect("oneShot(" + milliseconds + "," + amplitude + ")");
    }

    public static VibrationEffect createPredefined(int effectId) {
        if (Build.VERSION.SDK_INT < 29) throw new NoSuchMethodError("createPredefined needs API 29");
        return new VibrationEffect("predefined(" + effectId + ")");
    }

    @Override
    public String toString() {
        return made;
    }
}
