package com.hushrun.app;

import android.os.Build;
import android.os.Bundle;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, loading the game's libraries in link order, kept
 * awake while shown and drawn under a display cutout (the game keeps its
 * controls inside the safe area).
 */
public class HushRunActivity extends SDLActivity {
    // Dependencies first: Android's loader does not resolve them by itself on old releases.
    static final String[] LIBRARIES = {"c++_shared", "SDL2", "SDL2_image", "SDL2_ttf", "engine", "game", "main"};

    @Override
    protected String[] getLibraries() {
        return LIBRARIES.clone();
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attrs = getWindow().getAttributes();
            attrs.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attrs);
        }
    }
}
