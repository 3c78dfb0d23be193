package android.os;

/** Stand-in for the device's build facts; tests set the API level. */
public class Build {
    public static class VERSION {
        public static int SDK_INT = 30;

        /** For the tests only (a device's value is fixed). */
        public static void set(int level) {
            SDK_INT = level;
        }
    }
}
