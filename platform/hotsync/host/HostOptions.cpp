/*
 * Turns the command-line arguments into a HostOptions, or into one reason for refusing them.
 * parseHostOptions() takes the command first, then walks the rest in pairs of name and value and
 * hands them to takeOption(), which parses the values that are not plain text. Parsing stops at
 * the first error. Required options are tested only after the last pair, since they may come in
 * any order.
 */
#include "HostOptions.h"

namespace {

struct TypeName {
    const char *name;
    int type;
};

constexpr TypeName kTypes[] = {{"fast", 0},    {"slow", 1},   {"hh2pc", 2},  {"pc2hh", 3},
                               {"install", 4}, {"backup", 5}, {"nothing", 6}};

// Reads "cancel" alone or a comma-separated list of settings. "action=2,option=1" splits into two
// parts and sets 2 and 1; "action=2" leaves the option as it was, 0 by default. A part without
// exactly one "=" or without a whole number after it, such as "action" or the empty part after a
// trailing comma, fails the whole answer.
bool parseAnswer(const QString &text, HostOptions &o)
{
    o.scripted = true;
    if (text == QLatin1String("cancel")) {
        o.answerCancel = true;
        return true;
    }
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList kv = part.split(QLatin1Char('='));
        bool ok = false;
        const int value = kv.size() == 2 ? kv[1].toInt(&ok) : 0;
        if (!ok)
            return false;
        if (kv[0] == QLatin1String("action"))
            o.answerAction = value;
        else if (kv[0] == QLatin1String("option"))
            o.answerOption = value;
        else
            return false;
    }
    return true;
}

bool fail(QString *error, const QString &why)
{
    *error = why;
    return false;
}

// One option with its value; false with the reason when it is unknown or malformed.
bool takeOption(const QString &name, const QString &value, HostOptions &o, QString *error)
{
    if (name == QLatin1String("--handheld"))
        o.handheld = value;
    else if (name == QLatin1String("--user-folder"))
        o.userFolder = value;
    else if (name == QLatin1String("--user"))
        o.user = value;
    else if (name == QLatin1String("--registry"))
        o.registry = value;
    else if (name == QLatin1String("--conduit"))
        o.conduit = value;
    else if (name == QLatin1String("--plugin-dir"))
        o.pluginDir = value;
    else if (name == QLatin1String("--log-out"))
        o.logOut = value;
    else if (name == QLatin1String("--sync-type")) {
        const int type = parseSyncType(value);
        if (type < 0)
            return fail(error, QStringLiteral("unknown sync type: %1").arg(value));
        o.syncType = type;
    } else if (name == QLatin1String("--first-sync")) {
        bool ok = false;
        o.firstSync = value.toInt(&ok);
        if (!ok)
            return fail(error, QStringLiteral("--first-sync needs a number"));
    } else if (name == QLatin1String("--inject")) {
        const auto rule = hvhs::parseFaultRule(value.toStdString());
        if (!rule)
            return fail(error, QStringLiteral("malformed --inject %1 (OP:NTH:CODE)").arg(value));
        // Rules add up over repeated --inject options, in the order given; for the plain text
        // options the last one wins.
        o.faults.push_back(*rule);
    } else if (name == QLatin1String("--answer")) {
        if (!parseAnswer(value, o))
            return fail(error, QStringLiteral("malformed --answer %1").arg(value));
    } else {
        return fail(error, QStringLiteral("unknown option %1").arg(name));
    }
    return true;
}

} // namespace

// Names are matched exactly, letter case included. A number need not be in the table: "3" gives 3
// like "pc2hh", "9" gives 9, while "-2" and "Fast" give -1.
int parseSyncType(const QString &text)
{
    for (const TypeName &t : kTypes) {
        if (text == QLatin1String(t.name))
            return t.type;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

std::optional<HostOptions> parseHostOptions(const QStringList &args, QString *error)
{
    HostOptions o;
    if (args.isEmpty()) {
        *error = QStringLiteral("no command");
        return std::nullopt;
    }
    if (args[0] == QLatin1String("sync"))
        o.command = HostOptions::Command::Sync;
    else if (args[0] == QLatin1String("configure"))
        o.command = HostOptions::Command::Configure;
    else if (args[0] == QLatin1String("info"))
        o.command = HostOptions::Command::Info;
    else {
        *error = QStringLiteral("unknown command %1").arg(args[0]);
        return std::nullopt;
    }
    for (int i = 1; i < args.size(); ++i) {
        // The one option without a value, so it is handled before the test for a following
        // argument; in last place it would otherwise be refused.
        if (args[i] == QLatin1String("--cfg")) {
            o.cfg = true;
            continue;
        }
        // Guards the read of args[i + 1] below, which would otherwise run past the end of the
        // list.
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("%1 needs a value").arg(args[i]);
            return std::nullopt;
        }
        if (!takeOption(args[i], args[i + 1], o, error))
            return std::nullopt;
        // Steps over the value just used; the loop's own ++i then reaches the next name.
        ++i;
    }
    // Sync needs both the handheld and the user folder, configure only the user folder, info
    // neither.
    const bool sync = o.command == HostOptions::Command::Sync;
    if ((sync && o.handheld.isEmpty())
        || (o.command != HostOptions::Command::Info && o.userFolder.isEmpty())) {
        *error = QStringLiteral("missing --handheld or --user-folder");
        return std::nullopt;
    }
    return o;
}

QString hostUsage()
{
    // The option names are spelt out here separately from the parsing code, so a new option must
    // be added in both places.
    return QStringLiteral(
        "usage:\n"
        "  hotsync sync --handheld DIR --user-folder DIR [--user NAME]\n"
        "        [--sync-type fast|slow|hh2pc|pc2hh|install|backup|nothing|N]\n"
        "        [--first-sync N] [--log-out FILE] [--inject OP:NTH:CODE]... [common]\n"
        "  hotsync configure --user-folder DIR [--cfg]\n"
        "        [--answer action=N,option=0|1 | --answer cancel] [common]\n"
        "  hotsync info [common]\n"
        "common: [--registry FILE] [--conduit FILE] [--plugin-dir DIR]\n"
        "OP: sysinfo register unregister open create close count read-index read-next write\n"
        "    delete purge-deleted purge-all reset-flags read-appinfo write-appinfo\n");
}
