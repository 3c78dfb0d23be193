package android.app;

public class Activity {
    private final android.view.Window window = new android.view.Window();

    protected void onCreate(android.os.Bundle savedInstanceState) {}

    public android.view.Window getWindow() {
        return window;
    }
}
