#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace cwr::app {

bool InstallQtTranslations(QCoreApplication& app) {
    QLocale locale = QLocale::system();
    if (locale.language() != QLocale::Chinese) locale = QLocale(QLocale::Chinese, QLocale::China);
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString ChineseSystemError(const QString& text) {
    // The errno texts of the C library, which Qt passes on untranslated.
    static const struct {
        const char* english;
        const char* chinese;
    } kPhrases[] = {
        {"No such file or directory", "没有那个文件或目录"},
        {"Permission denied", "权限不够"},
        {"Is a directory", "是一个目录"},
        {"Not a directory", "不是目录"},
        {"No space left on device", "设备上没有空间"},
        {"Read-only file system", "只读文件系统"},
        {"File name too long", "文件名过长"},
        {"Disk quota exceeded", "超出磁盘限额"},
        {"Input/output error", "输入/输出错误"},
        {"Too many open files", "打开的文件过多"},
        {"Operation not permitted", "不允许的操作"},
        {"File exists", "文件已存在"},
        {"Unknown error", "未知错误"},
    };
    QString chinese = text;
    for (const auto& phrase : kPhrases)
        chinese.replace(QLatin1String(phrase.english), QString::fromUtf8(phrase.chinese),
                        Qt::CaseInsensitive);
    return chinese;
}

}  // namespace cwr::app
