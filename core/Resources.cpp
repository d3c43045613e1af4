#include "core/Resources.h"

#include <QFile>

#include <mutex>

std::optional<std::string> readResource(const char* path)
{
    // Registering changes what the readers share inside Qt, so lines that start together take turns.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);

    // Pulls the resources out of the static library. They unregister themselves when the driver is unloaded.
    Q_INIT_RESOURCE(builtin);

    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content.toStdString();
}
