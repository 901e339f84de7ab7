package com.dunvik.thirdplatform;

public class JniHelpZok {
    public static native int getCurrentChannel();
    public static native void OnCallback(String event, ZOKObject object);
}
