// Lets JavaBridgeTest make the game library's calls into Java. It is a library of its own, not one of the C++ tests.
#include "platform/host/JavaBridge.h"

#include <jni.h>

extern "C" JNIEXPORT jbyteArray JNICALL Java_JavaBridgeTest_callBackIntoJava(JNIEnv* env, jclass)
{
    const std::string answers = AndroidWrapper::GetUid() + '|' + AndroidWrapper::GetSourVersion() + '|' +
                                AndroidWrapper::GetOSVersion() + '|' + AndroidWrapper::GetDeviceName() + '|' +
                                AndroidWrapper::CallJavaAPI("showcenter", {"令牌🦊", "u", "r", 7}) + '|' +
                                AndroidWrapper::CallJavaAPI("throw");
    const auto size = static_cast<jsize>(answers.size());
    const jbyteArray bytes = env->NewByteArray(size);
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(answers.data()));
    return bytes;
}
