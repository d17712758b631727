// Writes the application's icon for the hicolor theme: RenderIcon FOLDER SIZE... puts
// FOLDER/SIZExSIZE/apps/quarrix.png for each size.

#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "qt/Pictures.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: RenderIcon FOLDER SIZE...\n");
    return 2;
  }
  const QString top = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString folder = QString("%1/%2x%2/apps").arg(top).arg(size);
    if (size <= 0 || !QDir().mkpath(folder) ||
        !gui::ApplicationPicture(size).save(folder + "/quarrix.png", "PNG")) {
      std::fprintf(stderr, "RenderIcon: cannot write the %s pixel icon in %s\n", argv[i], argv[1]);
      return 1;
    }
  }
  return 0;
}
