/*
 * Runs the krvctl commands that work on configuration files alone, with no controller involved.
 * Each command checks its own arguments and loads the MainImage of each input file through
 * LoadImageOrReport, which the device commands use too. It then saves a file, prints JSON or
 * prints field differences. Bad arguments and unloadable files give exit 2, and a failed write
 * gives exit 1. diff also uses 1 to mean the two files differ.
 */
#include "Commands.h"

#include "ConfigFile.h"
#include "FieldValues.h"
#include "JsonConfig.h"
#include "Report.h"
#include "ReportFile.h"

#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <memory>

namespace krv::cli {

bool LoadImageOrReport(const std::string& path, MainImageBytes& image)
{
    // Any result other than LoadOk is a failure; the message comes from LoadResultMessage, so a
    // load error reads the same in every command.
    const int result = LoadConfigImage(image, path);
    if (result == LoadOk)
        return true;
    std::cerr << path << ": " << LoadResultMessage(result) << "\n";
    return false;
}

int Defaults(const Args& args)
{
    // Exactly "-o FILE" is accepted; a missing value or an extra word is a usage error.
    if (args.size() != 2 || args[0] != "-o") {
        std::cerr << "usage: krvctl defaults -o FILE\n";
        return kExitUsage;
    }
    ConfigStore store;
    if (SaveConfigFile(store, args[1]) != 0) {
        std::cerr << args[1] << ": "
                  << "Невозможно сохранить файл"
                  << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

int Dump(const Args& args)
{
    if (args.size() != 1) {
        std::cerr << "usage: krvctl dump FILE\n";
        return kExitUsage;
    }
    MainImageBytes image{};
    if (!LoadImageOrReport(args[0], image))
        return kExitUsage;
    std::cout << DumpJson(BlockId::MainImage, image);
    return kExitOk;
}

int Load(const Args& args)
{
    const char* usage = "usage: krvctl load JSON... -o FILE [--base FILE]\n";
    std::vector<std::string> texts;
    std::string output, base;
    bool usable = true;
    // Options and JSON paths may come in any order, and a later -o or --base replaces an earlier
    // one. A -o or --base given last with no value, or any other dash-word, makes the command line
    // unusable.
    for (std::size_t i = 0; i < args.size() && usable; ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            output = args[++i];
        else if (args[i] == "--base" && i + 1 < args.size())
            base = args[++i];
        else if (args[i].starts_with('-'))
            usable = false;
        else
            texts.push_back(args[i]);
    }
    if (!usable || texts.empty() || output.empty()) {
        std::cerr << usage;
        return kExitUsage;
    }

    // The factory image is the starting point, replaced as a whole by the base file's image when
    // --base is given.
    MainImageBytes image = FactoryMainImage();
    if (!base.empty() && !LoadImageOrReport(base, image))
        return kExitUsage;
    // Each text over the result of those before it; every problem of every
    // text is told before anything is written.
    bool failed = false;
    for (const std::string& path : texts) {
        // ApplyJsonFile changes image in place and returns its problems. The loop goes on after a
        // failed text, so the problems of every text are reported in one run.
        for (const std::string& problem : ApplyJsonFile(BlockId::MainImage, path, image)) {
            std::cerr << problem << "\n";
            failed = true;
        }
    }
    // If there is any problem, the changed image is discarded and the output file is not written.
    if (failed)
        return kExitUsage;
    if (WriteConfigImage(image, output) != 0) {
        std::cerr << output << ": "
                  << "Невозможно сохранить файл"
                  << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

int Report(const Args& args)
{
    std::string file, output;
    bool all = false, usable = true;
    for (std::size_t i = 0; i < args.size() && usable; ++i) {
        // At most one FILE is accepted. A second file word, any other dash-word or a -o with no
        // value makes the command line unusable.
        if (args[i] == "-o" && i + 1 < args.size())
            output = args[++i];
        else if (args[i] == "--all")
            all = true;
        else if (args[i].starts_with('-') || !file.empty())
            usable = false;
        else
            file = args[i];
    }
    // ReportFormatOf, given the output name, decides the format; None is a usage error.
    const ReportFormat format = ReportFormatOf(QString::fromStdString(output));
    if (!usable || file.empty() || format == ReportFormat::None) {
        std::cerr << "usage: krvctl report FILE -o OUT.pdf|OUT.html [--all]\n";
        return kExitUsage;
    }
    MainImageBytes image{};
    if (!LoadImageOrReport(file, image))
        return kExitUsage;
    // The report is built once as HTML. identity is left empty because no controller is read, and
    // --all sets allFields.
    const QString html = ReportHtml(image, {.date = QDateTime::currentDateTime(),
                                            .fileName = QString::fromStdString(file),
                                            .identity = std::nullopt,
                                            .allFields = all});
    // Printing lays the text out with Qt Gui's fonts: an application without
    // a display serves.
    std::unique_ptr<QGuiApplication> application;
    // Only PDF needs the application, and only when none exists yet; the offscreen platform is set
    // before it is created.
    if (format == ReportFormat::Pdf && !QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // These are static because QGuiApplication keeps references to argc and argv for its whole
        // life, so locals would dangle once this block ends.
        static int argc = 1;
        static char name[] = "krvctl";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    // application, when created, lives until this function returns, so it still exists while
    // WriteReportFile writes the PDF.
    if (!WriteReportFile(html, output)) {
        std::cerr << output << ": "
                  << "Невозможно сохранить файл"
                  << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

int Diff(const Args& args)
{
    if (args.size() != 2) {
        std::cerr << "usage: krvctl diff A B\n";
        return kExitUsage;
    }
    MainImageBytes a{}, b{};
    // Both files must load; the first failure stops the command with exit 2.
    if (!LoadImageOrReport(args[0], a) || !LoadImageOrReport(args[1], b))
        return kExitUsage;
    const auto diffs = DiffBlocks(BlockId::MainImage, a, b);
    for (const auto& d : diffs)
        std::cout << d.Line() << "\n";
    // Like diff, the exit is 0 when the images are equal and 1 when any difference was printed.
    return diffs.empty() ? kExitOk : kExitFailed;
}

} // namespace krv::cli
