// Runs scripts as one page, and then shows the page's window, if it has one, until it is closed.
#include <QApplication>
#include <QWidget>
#include <fstream>
#include <iostream>
#include <sstream>

#include "container/page.h"

namespace {

std::string ReadFile(const std::string& name) {
  const std::ifstream file(name);
  if (!file) throw std::runtime_error("cannot read " + name);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " INSTALLATION SCRIPT...\n";
    return 2;
  }
  try {
    container::Page page(argv[1]);
    for (int script = 2; script < argc; ++script) page.Run(ReadFile(argv[script]), argv[script]);
    if (page.Window() != nullptr && !page.IsClosed()) {
      QApplication::setQuitOnLastWindowClosed(true);
      QApplication::exec();
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
