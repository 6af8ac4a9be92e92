/*
 * Opens a folder in the desktop's file browser through a replaceable hook; the real one hands a
 * file URL to QDesktopServices.
 */
#include "shell/ui/Explorador.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

bool exploradorReal(const QString& carpeta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(carpeta)); }

ExploradorHook& actual() {
    static ExploradorHook hook = exploradorReal;
    return hook;
}

}  // namespace

bool AbroExplorador(const QString& carpeta) { return actual()(carpeta); }

void setExploradorHook(ExploradorHook hook) { actual() = hook ? std::move(hook) : ExploradorHook(exploradorReal); }
