#pragma once

#include <QString>

#include <optional>

// What the operating system tells about this machine. The rules that turn it
// into the device id, name and model live in PlatformUtils, so tests can
// install any system's answers and check them on one machine.
class DeviceIdentity
{
public:
    virtual ~DeviceIdentity() = default;
    // Lower-case system name: "windows", "linux", "macos", "android", "ios",
    // or whatever other name the system reports.
    virtual QString osName() const = 0;
    // The vendor id (iOS), the Android id, the computer name (Windows), the
    // machine id (Linux), the architecture name (macOS); none elsewhere.
    virtual std::optional<QString> uniqueId() const = 0;
    virtual QString deviceName() const = 0;
    virtual QString deviceModel() const = 0;
};

// Device and package information. Everything is read afresh on each call;
// only the device id is kept, in the key-value store under "kDeviceId".
class PlatformUtils
{
public:
    static QString getDevicePlatform();
    static std::optional<QString> getUniqueId();
    // The device id: the stored one unchanged, whatever its length; without
    // one, a new "<platform>-<unique id>" (a random 20-character part when
    // the unique id is shorter than 8) for the caller to store.
    static QString getDeviceId(const QString &stored);
    static QString getDeviceName();
    static QString getDeviceMode();
    static QString getAppVersion();
    static QString getAppBuildVersion();
    static QString getAppBundleId();

    // The identity the answers come from; nullptr restores the system's own.
    // The caller keeps ownership.
    static void setIdentity(const DeviceIdentity *identity);
    static const DeviceIdentity &identity();
};
