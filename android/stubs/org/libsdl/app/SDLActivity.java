package org.libsdl.app;

public class SDLActivity extends android.app.Activity {
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(android.os.Bundle savedInstanceState) {}
}
