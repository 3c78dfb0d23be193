package android.view;

public class Window {
    private WindowManager.LayoutParams attrs = new WindowManager.LayoutParams();

    public void addFlags(int flags) {}

    public WindowManager.LayoutParams getAttributes() {
        return attrs;
    }

    public void setAttributes(WindowManager.LayoutParams a) {
        attrs = a;
    }
}
