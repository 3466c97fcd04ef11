#include "cli/CliArguments.h"

#include <set>

namespace tessel {

const char* const kCliUsage =
    "usage: tessel2-cli generate [--settings FILE] [--output-dir DIR] [--project-name NAME]\n"
    "                            [--vc|--no-vc] [--hew|--no-hew] [--sln|--no-sln]\n"
    "                            [--main|--no-main] [--device-id on|off]\n"
    "                            [--net-lib on|off] [--usb-lib on|off]\n"
    "                            [--yes] [--dry-run] [--save]\n"
    "       tessel2-cli register-sdk --product NAME --path PATH\n"
    "       tessel2-cli register-hew --location PATH\n"
    "       tessel2-cli show [--settings FILE]\n"
    "       tessel2-cli --help | --version\n"
    "generate --dry-run prints, per file: write, unchanged, overwrite, merge, conflict\n"
    "or backup FILE (status 0). Exit status: 0 done, 1 stopped, 2 usage, 3 no SDK,\n"
    "4 done with conflicts (the new text is beside each such file as FILE.new).\n"
    "The Wine prefix is $WINEPREFIX, or ~/.wine when it is unset.\n";

namespace {

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  CliParseResult Parse() {
    if (args_.empty()) return Fail("no command given");
    const std::string& first = args_[0];
    CliCommand c;
    if (first == "--help") {
      c.kind = CliCommandKind::Help;
      return Only(c);
    }
    if (first == "--version") {
      c.kind = CliCommandKind::Version;
      return Only(c);
    }
    if (first == "generate") {
      c.kind = CliCommandKind::Generate;
    } else if (first == "register-sdk") {
      c.kind = CliCommandKind::RegisterSdk;
    } else if (first == "register-hew") {
      c.kind = CliCommandKind::RegisterHew;
    } else if (first == "show") {
      c.kind = CliCommandKind::Show;
    } else {
      return Fail("unknown command '" + first + "'");
    }
    for (next_ = 1; next_ < args_.size(); ++next_) {
      if (!Option(c)) return {std::nullopt, error_};
      if (help_) {
        c = CliCommand{};
        return {c, ""};
      }
    }
    if (c.kind == CliCommandKind::RegisterSdk &&
        (!seen_.count("--product") || !seen_.count("--path"))) {
      return Fail("register-sdk needs --product NAME and --path PATH");
    }
    if (c.kind == CliCommandKind::RegisterHew && !seen_.count("--location")) {
      return Fail("register-hew needs --location PATH");
    }
    return {c, ""};
  }

 private:
  CliParseResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }

  CliParseResult Only(const CliCommand& c) {
    if (args_.size() > 1) return Fail("unexpected argument '" + args_[1] + "'");
    return {c, ""};
  }

  bool Error(std::string why) {
    error_ = std::move(why);
    return false;
  }

  // Takes the option at next_ (and its value) into `c`.
  bool Option(CliCommand& c) {
    std::string name = args_[next_];
    std::optional<std::string> inlineValue;
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name == "--help" && !inlineValue) {
      help_ = true;
      return true;
    }
    const bool generate = c.kind == CliCommandKind::Generate;
    const auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (next_ + 1 < args_.size() && !args_[next_ + 1].starts_with("--")) {
        out = args_[++next_];
      } else {
        return Error(name + " needs a value");
      }
      return true;
    };
    const auto text = [&](std::optional<std::string>& out) {
      std::string v;
      if (!value(v)) return false;
      out = std::move(v);
      return true;
    };
    const auto onOff = [&](std::optional<bool>& out) {
      std::string v;
      if (!value(v)) return false;
      if (v != "on" && v != "off") return Error(name + " takes on or off, not '" + v + "'");
      out = v == "on";
      return true;
    };
    const auto flag = [&](std::optional<bool>& out, bool state) {
      if (inlineValue) return Error(name + " takes no value");
      out = state;
      return true;
    };
    const auto plain = [&](bool& out) {
      if (inlineValue) return Error(name + " takes no value");
      out = true;
      return true;
    };

    // The check-box pairs count as one option each: --vc and --no-vc together conflict.
    std::string group = name;
    if (group.starts_with("--no-")) group = "--" + group.substr(5);
    if (!seen_.insert(group).second) return Error(name + " given twice or in conflict");

    const bool takesSettings = generate || c.kind == CliCommandKind::Show;
    if (takesSettings && name == "--settings") return text(c.settingsFile);
    if (generate) {
      if (name == "--output-dir") return text(c.outputDir);
      if (name == "--project-name") return text(c.projectName);
      if (name == "--vc" || name == "--no-vc") return flag(c.projectVc, name == "--vc");
      if (name == "--hew" || name == "--no-hew") return flag(c.projectHew, name == "--hew");
      if (name == "--sln" || name == "--no-sln") return flag(c.createSln, name == "--sln");
      if (name == "--main" || name == "--no-main") return flag(c.writeMain, name == "--main");
      if (name == "--device-id") return onOff(c.deviceId);
      if (name == "--net-lib") return onOff(c.netLib);
      if (name == "--usb-lib") return onOff(c.usbLib);
      if (name == "--yes") return plain(c.yes);
      if (name == "--dry-run") return plain(c.dryRun);
      if (name == "--save") return plain(c.save);
    }
    if (c.kind == CliCommandKind::RegisterSdk) {
      if (name == "--product") return value(c.product);
      if (name == "--path") return value(c.path);
    }
    if (c.kind == CliCommandKind::RegisterHew && name == "--location") return value(c.path);
    if (name.starts_with("-")) return Error("unknown option '" + name + "' for " + args_[0]);
    return Error("unexpected argument '" + name + "'");
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 1;
  std::set<std::string> seen_;
  std::string error_;
  bool help_ = false;
};

}  // namespace

CliParseResult ParseCliArguments(const std::vector<std::string>& args) {
  return Parser(args).Parse();
}

}  // namespace tessel
