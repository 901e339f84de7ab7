package com.dunvik.app;

/** One method throws and "getDeviceName" is missing, so that the library has to use its defaults. */
public class AppInfo {
    public static String getUDID() { return "device-1"; }
    public static String getAppVersionName() { return "2.10.7"; }
    public static String getOsVersion() { throw new IllegalStateException(); }
}
