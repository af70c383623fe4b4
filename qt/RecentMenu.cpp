#include "qt/RecentMenu.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace ventaro::qt {

void FillRecentMenu(QMenu& menu, const QString& prefix,
                    const std::vector<platform::RecentFile>& files, RecentFileChoice& chosen) {
  for (QAction* old : menu.actions()) {
    menu.removeAction(old);
    old->deleteLater();
  }
  if (files.empty()) {
    menu.addAction("(none)")->setEnabled(false);
    return;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    QAction* action = menu.addAction(QString::fromStdString(files[i].text));
    action->setObjectName(QString("%1(%2)").arg(prefix).arg(i));
    const QString path = QString::fromStdString(files[i].path);
    action->setToolTip(path);
    action->setStatusTip(path);
    QObject::connect(action, &QAction::triggered, &menu,
                     [&chosen, file = files[i].path] { chosen.RecentFileChosen(file); });
  }
}

std::optional<std::string> DroppedLocalFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl& url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  return url.toLocalFile().toStdString();
}

}  // namespace ventaro::qt
