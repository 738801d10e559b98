#pragma once

#include <QString>

// The program's version, set by the build.
namespace VersionPrograma {
constexpr int Mayor = KAVRELO_VERSION_MAJOR;
constexpr int Menor = KAVRELO_VERSION_MINOR;
constexpr int Revision = KAVRELO_VERSION_PATCH;
inline QString texto() {
    return QStringLiteral("%1.%2.%3").arg(Mayor).arg(Menor).arg(Revision);
}
} // namespace VersionPrograma
