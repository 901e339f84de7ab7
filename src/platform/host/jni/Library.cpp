// The entry points of the shared library that the Java application loads, and the calls back into that application.
// The Java system property "frostmoor.settings" names the settings file.
#include "platform/chat/Chat.h"
#include "platform/host/Entry.h"
#include "platform/host/JavaBridge.h"
#include "platform/host/Log.h"
#include "platform/host/Settings.h"
#include "platform/host/jni/Jni.h"

#include <cstdio>

namespace host
{
namespace
{
constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr const char* kAppInfoClass = "com/dunvik/app/AppInfo";
constexpr const char* kRecordClass = "com/dunvik/thirdplatform/ZOKObject";
constexpr const char* kActivityMethod = "CallJavaAPI";
constexpr const char* kActivitySignature = "(Ljava/lang/String;Lcom/dunvik/thirdplatform/ZOKObject;)Ljava/lang/String;";
constexpr const char* kStringType = "Ljava/lang/String;";
constexpr const char* kZoneField = "zoneid";
// Reading and writing a record share this list, so a text field added here crosses in both
// directions. The zone is an int and is handled apart.
constexpr std::pair<const char*, std::string ZOKObjectCPP::*> kTextFields[] = {
    {"token", &ZOKObjectCPP::token}, {"uid", &ZOKObjectCPP::uid}, {"roleid", &ZOKObjectCPP::roleid}};

// Used when an event brings no record and when a record cannot be made. It writes to standard
// output, not to the log, and flushes at once.
void reportMissingClass()
{
    std::puts("GetObjectClass returned 0");
    std::fflush(stdout);
}

// A field that the Java class lacks keeps its default, an empty text or 0, and the rest is still
// read. The object must not be null, as GetObjectClass does not accept that; OnCallback checks it
// first.
ZOKObjectCPP readRecord(JNIEnv* env, jobject object)
{
    JniScope scope(env);
    const jclass type = env->GetObjectClass(object);
    ZOKObjectCPP record;
    for (const auto& [name, member] : kTextFields)
        if (const jfieldID field = scope.findField(type, name, kStringType))
            record.*member = scope.toText(env->GetObjectField(object, field));
    if (const jfieldID field = scope.findField(type, kZoneField, "I"))
        record.zoneid = env->GetIntField(object, field);
    return record;
}

// The record's constructor does not run. The reference belongs to the scope.
jobject makeRecord(JNIEnv* env, JniScope& scope, const ZOKObjectCPP& record)
{
    const jclass type = scope.findClass(kRecordClass);
    const jobject object = type ? env->AllocObject(type) : nullptr;
    // threw() stands first so that it runs in every case: an exception from AllocObject must be
    // gone before the next JNI call.
    if (scope.threw() || !object)
    {
        reportMissingClass();
        return nullptr;
    }
    // Allocation leaves the Java fields null or 0, so each one found is filled here, and one that
    // the class lacks is skipped.
    for (const auto& [name, member] : kTextFields)
        if (const jfieldID field = scope.findField(type, name, kStringType))
            env->SetObjectField(object, field, scope.toString(record.*member));
    if (const jfieldID field = scope.findField(type, kZoneField, "I"))
        env->SetIntField(object, field, record.zoneid);
    return object;
}

// Null on a thread that the VM does not know. The game thread is one of the application's own.
JNIEnv* environmentOf(JavaVM* vm)
{
    void* env = nullptr;
    return vm->GetEnv(&env, kJniVersion) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

// Keeps the VM and not a JNIEnv, because an environment is valid only on its own thread. Each call
// asks for the current one and opens its own scope, so no local reference outlives the call.
class RealJavaSide : public JavaSide
{
public:
    explicit RealJavaSide(JavaVM* vm) : vm(vm) {}

    std::optional<std::string> appInfo(const std::string& method) override
    {
        JNIEnv* env = environmentOf(vm);
        // The temporary scope lasts until the end of the statement, when the answer is already a
        // std::string.
        return env ? JniScope(env).callStatic(kAppInfoClass, method.c_str(), "()Ljava/lang/String;") : std::nullopt;
    }

    std::optional<std::string> callActivity(const std::string& command, const ZOKObjectCPP& record) override
    {
        JNIEnv* env = environmentOf(vm);
        if (!env)
            return std::nullopt;
        JniScope scope(env);
        const char* activity = settings().activityClass.c_str();
        // Looking the method up first means that a missing one costs no record and prints nothing.
        // callStatic looks it up again for the call itself.
        if (!scope.findStatic(activity, kActivityMethod, kActivitySignature))
            return std::nullopt;
        const jobject object = makeRecord(env, scope, record);
        if (!object)
            return std::nullopt;
        // Both arguments are local references of this scope, so it has to stay open until the call
        // returns.
        return scope.callStatic(activity, kActivityMethod, kActivitySignature, {scope.toString(command), object});
    }

private:
    JavaVM* vm;
};

// The settings in force are replaced only when the whole file is valid. An unset property and a
// failed call both end as an empty path, which goes to loadSettings like any other; a failure is
// logged with its reason.
bool loadSettingsOf(JNIEnv* env)
{
    JniScope scope(env);
    const auto file = scope.callStatic("java/lang/System", "getProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                                       {scope.toString("frostmoor.settings")});
    std::string error;
    const auto loaded = loadSettings(file.value_or(""), error);
    if (loaded)
        settings() = *loaded;
    else
        logError("settings", "frostmoor.settings: " + error);
    return loaded.has_value();
}
} // namespace
} // namespace host

// The order counts. Without settings the library refuses to load, before anything of the
// application is made. The Java side must be in place before createApplication, or calls made from
// there would reach the desktop twin. Returning JNI_ERR makes the loading fail in Java.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JNIEnv* env = host::environmentOf(vm);
    if (!env || !host::loadSettingsOf(env))
        return JNI_ERR;
    host::setJavaSide(std::make_unique<host::RealJavaSide>(vm));
    host::createApplication();
    chat::Api::getInstance().setJVM(vm);
    return host::kJniVersion;
}

extern "C" JNIEXPORT jint JNICALL Java_com_dunvik_thirdplatform_JniHelpZok_getCurrentChannel(JNIEnv*, jobject)
{
    return host::kChannel;
}

// The application calls this on the game thread.
extern "C" JNIEXPORT void JNICALL Java_com_dunvik_thirdplatform_JniHelpZok_OnCallback(JNIEnv* env, jobject,
                                                                                      jstring event, jobject object)
{
    // The name is copied out, so this scope is closed before the event is handled. A null event
    // gives an empty name.
    const std::string name = host::JniScope(env).toText(event);
    if (object)
        host::onPublisherEvent(name, host::readRecord(env, object));
    else
        host::reportMissingClass();
}
