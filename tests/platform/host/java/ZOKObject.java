package com.dunvik.thirdplatform;

public class ZOKObject {
    public String token;
    public String uid;
    public String roleid;
    public int zoneid;
    public boolean constructed = true;
}
