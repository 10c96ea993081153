# Precompiled Qt and standard headers: most of a fresh build's time goes into
# parsing these again for every file.
set(QUILLET_PCH_CORE
  <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QJsonArray> <QJsonDocument>
  <QJsonObject> <QList> <QMap> <QObject> <QPointer> <QSet> <QString> <QStringList>
  <QTimer> <QUrl> <QVariant> <QCoroTask>
  <algorithm> <functional> <memory> <optional> <vector>)
set(QUILLET_PCH_UI ${QUILLET_PCH_CORE}
  <QApplication> <QColor> <QEvent> <QFont> <QHBoxLayout> <QKeyEvent> <QLabel>
  <QMouseEvent> <QPainter> <QPainterPath> <QVBoxLayout> <QWidget>)
set(QUILLET_PCH_TEST ${QUILLET_PCH_UI} <QtTest> <QSignalSpy>)
