/*
 * Wraps a JNIEnv in a frame of local references and drops Java exceptions through threw(), since
 * most JNI calls may not be made while one is pending. Calling a static method goes through the
 * lookups of its class and its id, and then through the conversion of its result. Text crosses as
 * an array of UTF-8 bytes, which Java's own String class encodes and decodes.
 */
#include "platform/host/jni/Jni.h"

#include <vector>

namespace host
{
namespace
{
constexpr int kLocalReferences = 64;
constexpr const char* kStringClass = "java/lang/String";
constexpr const char* kUtf8 = "UTF-8";
} // namespace

// A failed push leaves an exception pending, which is dropped here. The destructor then pops
// nothing, as it would otherwise free a frame that belongs to the caller.
JniScope::JniScope(JNIEnv* env) : env(env), hasFrame(env->PushLocalFrame(kLocalReferences) == JNI_OK)
{
    threw();
}

JniScope::~JniScope()
{
    // No reference made in the scope may be used after this; the null means that none is carried
    // over to the outer frame.
    if (hasFrame)
        env->PopLocalFrame(nullptr);
}

bool JniScope::threw()
{
    // The check must come before the clearing, which would erase the answer.
    const bool pending = env->ExceptionCheck();
    env->ExceptionClear();
    return pending;
}

jclass JniScope::findClass(const char* name)
{
    const jclass type = env->FindClass(name);
    return threw() ? nullptr : type;
}

jfieldID JniScope::findField(jclass type, const char* name, const char* signature)
{
    const jfieldID field = env->GetFieldID(type, name, signature);
    return threw() ? nullptr : field;
}

jmethodID JniScope::findStatic(const char* className, const char* method, const char* signature)
{
    const jclass type = findClass(className);
    // A null class must not reach GetStaticMethodID, so a missing class ends here as a null id.
    const jmethodID id = type ? env->GetStaticMethodID(type, method, signature) : nullptr;
    return threw() ? nullptr : id;
}

std::optional<std::string> JniScope::callStatic(const char* className, const char* method, const char* signature,
                                                std::initializer_list<jobject> arguments)
{
    const jmethodID id = findStatic(className, method, signature);
    if (!id)
        return std::nullopt;
    std::vector<jvalue> values;
    for (const jobject argument : arguments)
        values.push_back({.l = argument});
    // This form of the call takes its arguments as an array, so their number can vary. It must
    // match the signature, which JNI does not check.
    const jobject result = env->CallStaticObjectMethodA(findClass(className), id, values.data());
    // A null String from Java becomes an empty text; nothing is returned only for a missing method
    // or an exception.
    return threw() ? std::nullopt : std::optional(toText(result));
}

std::string JniScope::toText(jobject string)
{
    if (!string)
        return {};
    const jmethodID getBytes = env->GetMethodID(findClass(kStringClass), "getBytes", "(Ljava/lang/String;)[B");
    const auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(string, getBytes, env->NewStringUTF(kUtf8)));
    if (threw())
        return {};
    // The length is in bytes, not in characters, and the array has no terminator.
    const jsize size = env->GetArrayLength(bytes);
    std::string text(size, '\0');
    env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte*>(text.data()));
    return text;
}

jobject JniScope::toString(const std::string& text)
{
    const auto size = static_cast<jsize>(text.size());
    const jbyteArray bytes = env->NewByteArray(size);
    if (threw())
        return nullptr;
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
    const jclass type = findClass(kStringClass);
    const jmethodID constructor = env->GetMethodID(type, "<init>", "([BLjava/lang/String;)V");
    // Naming the charset keeps the result independent of the platform's default one.
    const jobject string = env->NewObject(type, constructor, bytes, env->NewStringUTF(kUtf8));
    return threw() ? nullptr : string;
}
} // namespace host
