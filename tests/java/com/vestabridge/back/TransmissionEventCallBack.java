package com.vestabridge.back;

public interface TransmissionEventCallBack {
    void onAttributeEvent(String str);

    void onEvent(String name, String json);
}
