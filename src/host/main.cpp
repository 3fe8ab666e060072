// mirta: the host program. Opens (and, when missing, makes) the database, puts the user
// and the site into the shared globals, and shows the frame with the exports' menu.
#include "desktop/QtFrontend.h"
#include "host/Database.h"
#include "host/Frame.h"
#include "host/Options.h"
#include "host/DemoFiles.h"
#include "host/Startup.h"
#include "host/TestHold.h"
#include "runtime/ui/Threads.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);  // takes Qt's own options (-platform, ...) off the list
    QApplication::setApplicationName("mirta");
    desktop::useRussianTexts();

    std::vector<std::string> args;
    QStringList qargs = QApplication::arguments();
    for (int i = 1; i < qargs.size(); ++i) args.push_back(qargs[i].toStdString());
    host::Options opts;
    std::string error;
    if (!host::parseOptions(args, opts, error)) {
        std::cerr << "mirta: " << error << "\n" << host::usage();
        return 2;
    }
    if (opts.help) {
        std::cout << host::usage();
        return 0;
    }
    std::string connection = host::prepareDatabase(opts.db, error);
    if (connection.empty()) {
        std::cerr << "mirta: " << error << "\n";
        return 1;
    }
    host::applyStartup(connection, opts.user, opts.site);
    if (std::string why = host::prepareGraphicsFolder(); !why.empty())
        std::cerr << "mirta: " << why << "\n";

    desktop::QtFrontend frontend;
    host::Frame frame(frontend);
    frame.resize(1280, 900);
    frame.show();
    host::testhold::startFromEnvironment();  // crash tests only; nothing without the variable
    int rc = app.exec();
    // A procedure that did not end when asked is not waited for.
    if (!rt::startedThreads().empty()) {
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    return rc;
}
