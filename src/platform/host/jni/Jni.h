// JNI calls that cannot leave an exception pending or a local reference behind.
#pragma once

#include <initializer_list>
#include <jni.h>
#include <optional>
#include <string>

namespace host
{
// One stretch of JNI work on the current thread. Its local references are freed when it ends.
class JniScope
{
public:
    explicit JniScope(JNIEnv* env);
    JniScope(const JniScope&) = delete;
    JniScope& operator=(const JniScope&) = delete;
    ~JniScope();

    // Null when there is no such class or field.
    jclass findClass(const char* name);
    jfieldID findField(jclass type, const char* name, const char* signature);
    jmethodID findStatic(const char* className, const char* method, const char* signature);

    // Calls a static method that takes objects and returns a String. Nothing when it is missing or throws.
    std::optional<std::string> callStatic(const char* className, const char* method, const char* signature,
                                          std::initializer_list<jobject> arguments = {});

    // Real UTF-8, which JNI's own text calls do not speak beyond the basic plane. Null reads as empty.
    std::string toText(jobject string);
    jobject toString(const std::string& text);

    // Whether the last call threw. The exception is dropped.
    bool threw();

private:
    JNIEnv* env;
    bool hasFrame;
};
} // namespace host
