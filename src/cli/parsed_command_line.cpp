#include "cli/parsed_command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/history_dates.h"
#include "cli/terminal_text.h"
#include "cli/usage_errors.h"
#include "watch/mail_notifier.h"
#include "watch/notify_target.h"
#include "watch/watch_name.h"

namespace quorvane {
namespace {

constexpr const char* kProgram = "quorvane-cli";

constexpr const char* kDescription =
    "列出淘宝店铺的宝贝，逐个在淘宝搜索中查询是否被降权或屏蔽，并可下架或删除宝贝。\n"
    "状态信息写到标准错误，列表写到标准输出。登录的密码取自环境变量 QUORVANE_PASSWORD，\n"
    "否则从标准输入读一行；不给 --user 时使用窗口网页登陆记住的会话，没有会话时使用 ok.ini\n"
    "中记住的账号。";

constexpr const char* kFooter =
    "退出状态：0 完成；1 任务未能完成（登录被拒、页面未能获取、没有令牌、请求失败）；\n"
    "2 用法或输入文件有误；3 查询已完成，但有些宝贝查询失败（“查询失败”）；\n"
    "4 watch run 已查询，但通知未能送达。\n"
    "一个命令的帮助：quorvane-cli help 命令\n";

// Standard input for --input, standard output for --output.
constexpr std::string_view kStandardStream = "-";

// Where CLI11 puts what the command line says; one subcommand is parsed, so they share it.
struct Fields {
  std::string shop;
  bool seller_centre = false;
  std::string input;
  std::vector<std::string> ids;
  bool yes = false;
  std::string user;
  std::string format;
  std::string output;
  bool changes = false;
  std::string since;
  std::string html;
  std::string at;
  std::vector<std::string> notify;
  std::string smtp;
  std::string watch_name;
};

// watch's own subcommands, and the options of add that must be told given or not.
struct WatchApps {
  CLI::App* add = nullptr;
  CLI::App* list = nullptr;
  CLI::App* remove = nullptr;
  CLI::App* run = nullptr;
  CLI::Option* shop = nullptr;
  CLI::Option* seller_centre = nullptr;
  CLI::Option* at = nullptr;
  CLI::Option* smtp = nullptr;
};

// One subcommand and the options it has, to tell which of them were given.
struct Subcommand {
  CliCommand command;
  const char* name;
  CLI::App* app = nullptr;
  CLI::Option* shop = nullptr;
  CLI::Option* seller_centre = nullptr;
  CLI::Option* input = nullptr;
  CLI::Option* user = nullptr;
  CLI::Option* format = nullptr;
  CLI::Option* output = nullptr;
  CLI::Option* since = nullptr;
};

bool Given(const CLI::Option* option) {
  return option != nullptr && option->count() > 0;
}

std::optional<std::string> IfGiven(const CLI::Option* option, const std::string& value) {
  return Given(option) ? std::optional<std::string>(value) : std::nullopt;
}

void AddUser(Subcommand& sub, Fields& fields) {
  sub.user = sub.app->add_option("--user", fields.user, "卖家账号（默认：ok.ini 中记住的账号）")
                 ->type_name("NAME");
}

void AddListingOptions(Subcommand& sub, Fields& fields) {
  CLI::App& app = *sub.app;
  sub.shop = app.add_option("--shop", fields.shop, "列出此地址的店铺")->type_name("ADDRESS");
  sub.seller_centre =
      app.add_flag("--seller-centre", fields.seller_centre, "列出卖家中心出售中的宝贝（需登录）");
  if (sub.command == CliCommand::kCheck) {
    sub.input =
        app.add_option("--input", fields.input,
                       "读入以前写出的列表，查询其中状态为空或“查询失败”的宝贝（- 为标准输入）")
            ->type_name("FILE");
    app.add_flag("--changes", fields.changes,
                 "只写出状态与上次查询不同的宝贝（查询失败不算变化），供定时任务发信");
  }
  AddUser(sub, fields);
  sub.format =
      app.add_option("--format", fields.format,
                     "列表的格式：tsv、csv、json 或 xlsx（默认按 --output 的扩展名，否则 tsv）")
          ->type_name("FORMAT")
          ->check(CLI::IsMember({"tsv", "csv", "json", "xlsx"}));
  sub.output = app.add_option("--output", fields.output, "把列表写到此文件（- 为标准输出）")
                   ->type_name("FILE");
}

void AddItemOptions(Subcommand& sub, Fields& fields) {
  sub.app->add_option("ID", fields.ids, "宝贝 ID（纯数字）")->type_name("");
  AddUser(sub, fields);
  if (sub.command == CliCommand::kDelete) {
    sub.app->add_flag("--yes", fields.yes, "删除前不再询问");
  }
}

void AddHistoryOptions(Subcommand& sub, Fields& fields) {
  CLI::App& app = *sub.app;
  app.add_option("ID", fields.ids, "只显示这些宝贝（宝贝 ID，纯数字；默认：所有宝贝）")
      ->type_name("");
  sub.since = app.add_option("--since", fields.since, "只显示此日（本地时间）以来的查询结果")
                  ->type_name("YYYY-MM-DD");
  sub.format = app.add_option("--format", fields.format, "表格的格式：tsv、csv 或 json（默认 tsv）")
                   ->type_name("FORMAT")
                   ->check(CLI::IsMember({"tsv", "csv", "json"}));
}

void AddReportOptions(Subcommand& sub, Fields& fields) {
  sub.app
      ->add_option("--html", fields.html,
                   "把最近一次查询的列表（标出状态变化的宝贝）和降权率的走势写成一个 HTML 网页")
      ->type_name("FILE")
      ->required();
}

void AddWatchOptions(CLI::App& watch, WatchApps& apps, Fields& fields) {
  watch.require_subcommand(1);
  apps.add = watch.add_subcommand("add", "添加每天一次的定时查询，状态有变化时通知");
  apps.list = watch.add_subcommand("list", "列出定时查询");
  apps.remove = watch.add_subcommand("remove", "删除定时查询及其定时任务");
  apps.run = watch.add_subcommand("run", "运行一次定时查询（定时任务运行的就是它）");
  for (CLI::App* app : {apps.add, apps.list, apps.remove, apps.run}) {
    app->get_help_ptr()->group("选项");
  }
  apps.shop = apps.add->add_option("--shop", fields.shop, "查询此地址的店铺")->type_name("ADDRESS");
  apps.seller_centre =
      apps.add->add_flag("--seller-centre", fields.seller_centre, "查询卖家中心出售中的宝贝");
  apps.at = apps.add->add_option("--at", fields.at, "每天查询的时间（本地时间，默认 08:00）")
                ->type_name("HH:MM");
  apps.add
      ->add_option(
          "--notify", fields.notify,
          "通知到：dingtalk:网址[#加签密钥]、wecom:网址、mail:邮箱地址 或 desktop（可多次）")
      ->type_name("TARGET");
  apps.smtp = apps.add
                  ->add_option("--smtp", fields.smtp,
                               "发信的邮件服务器，如 smtps://user@host:465（密码取自环境变量 "
                               "QUORVANE_SMTP_PASSWORD 或标准输入的一行）")
                  ->type_name("URL");
  for (CLI::App* app : {apps.remove, apps.run}) {
    app->add_option("NAME", fields.watch_name, "定时查询的名称（见 watch list）")
        ->type_name("")
        ->required();
  }
}

// "HH:MM" as hour and minute; none for anything else.
std::optional<std::pair<int, int>> TimeOfDay(const std::string& text) {
  const auto digit = [&](std::size_t at) { return text[at] >= '0' && text[at] <= '9'; };
  if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) {
    return std::nullopt;
  }
  const int hour = (text[0] - '0') * 10 + (text[1] - '0');
  const int minute = (text[3] - '0') * 10 + (text[4] - '0');
  if (hour > 23 || minute > 59) {
    return std::nullopt;
  }
  return std::pair(hour, minute);
}

// The watch's options, checked: the problem in words, or empty.
std::string WatchProblem(CliOptions& options, const WatchApps& apps, const Fields& fields) {
  WatchOptions& watch = options.watch;
  if (!apps.add->parsed()) {
    watch.action = apps.list->parsed()     ? WatchAction::kList
                   : apps.remove->parsed() ? WatchAction::kRemove
                                           : WatchAction::kRun;
    watch.name = fields.watch_name;
    return watch.action == WatchAction::kList || IsWatchName(watch.name)
               ? ""
               : "“" + watch.name + "”不是定时查询的名称（见 quorvane-cli watch list）";
  }
  watch.action = WatchAction::kAdd;
  options.shop = IfGiven(apps.shop, fields.shop);
  if (Given(apps.shop) == Given(apps.seller_centre)) {
    return std::string("watch add ") + (Given(apps.shop) ? "只能有一个来源" : "需要一个来源") +
           "：--shop ADDRESS 或 --seller-centre";
  }
  if (options.shop && WatchNameOfShop(*options.shop).empty()) {
    return "--shop 需要店铺的地址";
  }
  if (Given(apps.at)) {
    const std::optional<std::pair<int, int>> time = TimeOfDay(fields.at);
    if (!time) {
      return "--at 的时间应写作 HH:MM（00:00 到 23:59），而不是“" + fields.at + "”";
    }
    std::tie(watch.hour, watch.minute) = *time;
  }
  if (fields.notify.empty()) {
    return "watch add 至少需要一个 --notify TARGET";
  }
  bool mail = false;
  for (const std::string& text : fields.notify) {
    Result<NotifyTarget, std::string> target = ParseNotifyTarget(text);
    if (!target) {
      return target.error();
    }
    mail = mail || target->kind == NotifyKind::kMail;
    watch.targets.push_back(std::move(target).value());
  }
  if (mail != Given(apps.smtp)) {
    return mail ? "mail: 需要 --smtp smtps://user@host:465，即发信所用的邮件服务器"
                : "--smtp 只用于 mail: 通知";
  }
  watch.smtp = fields.smtp;
  return mail ? SmtpUrlProblem(fields.smtp) : "";
}

bool IsItemId(const std::string& id) {
  return !id.empty() &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string NotAnItemId(const std::string& id) {
  return "“" + id + "”不是宝贝 ID（宝贝 ID 只含数字）";
}

std::string ItemProblem(const CliOptions& options, const std::string& name) {
  if (options.ids.empty()) {
    return name + " 至少需要一个宝贝 ID";
  }
  for (const std::string& id : options.ids) {
    if (!IsItemId(id)) {
      return NotAnItemId(id);
    }
  }
  return {};
}

std::string ListingProblem(const CliOptions& options, const Subcommand& sub) {
  const int sources = Given(sub.shop) + Given(sub.seller_centre) + Given(sub.input);
  const std::string choices = sub.command == CliCommand::kCheck
                                  ? "--shop ADDRESS、--seller-centre 或 --input FILE"
                                  : "--shop ADDRESS 或 --seller-centre";
  if (sources == 0) {
    return std::string(sub.name) + " 需要一个来源：" + choices;
  }
  if (sources > 1) {
    return std::string(sub.name) + " 只能有一个来源：" + choices;
  }
  if (options.shop && options.shop->empty()) {
    return "--shop 需要店铺的地址";
  }
  if (options.input && options.input->empty()) {
    return "--input 需要一个文件";
  }
  if (options.output && options.output->empty()) {
    return "--output 需要一个文件";
  }
  if (options.user && !options.seller_centre) {
    return "--user 只用于 --seller-centre、delist 和 delete";
  }
  return {};
}

// What CLI11 leaves to us, in words; empty when all is well.
std::string ProblemWith(CliOptions& options, const Subcommand& sub, const Fields& fields,
                        const WatchApps& watch) {
  if (sub.command == CliCommand::kWatch) {
    return WatchProblem(options, watch, fields);
  }
  if (sub.command == CliCommand::kSession) {
    return {};
  }
  if (sub.command == CliCommand::kHistory) {
    const auto bad_id = std::find_if_not(options.ids.begin(), options.ids.end(), IsItemId);
    if (bad_id != options.ids.end()) {
      return NotAnItemId(*bad_id);
    }
    return Given(sub.since) && !options.since
               ? "--since 的日期应写作 YYYY-MM-DD，而不是“" + fields.since + "”"
               : "";
  }
  if (sub.command == CliCommand::kReport) {
    return options.html->empty() ? "--html 需要一个文件" : "";
  }
  const bool item_command =
      sub.command == CliCommand::kDelist || sub.command == CliCommand::kDelete;
  std::string problem =
      item_command ? ItemProblem(options, sub.name) : ListingProblem(options, sub);
  if (problem.empty() && options.user && options.user->empty()) {
    problem = "--user 需要账号名";
  }
  return problem;
}

int UsageError(const std::string& problem) {
  // The problem may quote the command line, which a script may have filled with anything.
  const std::string message = "quorvane-cli: " + problem + "\n运行 quorvane-cli help 查看用法。\n";
  const std::string shown = ShownOn(stderr, message);
  std::fwrite(shown.data(), 1, shown.size(), stderr);
  return kExitUsage;
}

constexpr std::string_view kHelpCommand = "help";
constexpr std::string_view kVersionCommand = "version";
constexpr const char* kCommandList =
    "list、check、delist、delete、session、history、report 或 watch";

bool IsCommand(std::string_view word, const std::array<Subcommand, 8>& subcommands) {
  return std::any_of(subcommands.begin(), subcommands.end(),
                     [&](const Subcommand& sub) { return word == sub.name; });
}

constexpr std::array<std::string_view, 4> kWatchCommands = {"add", "list", "remove", "run"};
constexpr const char* kWatchCommandList = "add、list、remove 或 run";

bool IsWatchCommand(std::string_view word) {
  return std::find(kWatchCommands.begin(), kWatchCommands.end(), word) != kWatchCommands.end();
}

bool IsTopLevelOption(std::string_view word) {
  return word == "-h" || word == "--help" || word == "-V" || word == "--version";
}

std::string NotACommand(std::string_view word) {
  return "“" + std::string(word) + "”不是命令：可用 " + kCommandList;
}

// "help" takes at most a command, and for watch one of its own commands; anything more would be
// dropped in silence, so it is named as the other commands name what they do not take.
std::string HelpProblem(const std::vector<const char*>& args,
                        const std::array<Subcommand, 8>& subcommands) {
  if (args.size() < 3) {
    return {};
  }
  const std::string_view topic = args[2];
  if (!IsCommand(topic, subcommands) && topic != kHelpCommand) {
    return NotACommand(topic);
  }
  const bool watch = topic == "watch";
  if (watch && args.size() > 3 && !IsWatchCommand(args[3])) {
    return "“" + std::string(args[3]) + "”不是 watch 的命令：可用 " + kWatchCommandList;
  }
  const std::size_t words = watch ? 4 : 3;
  return args.size() > words ? "多余的参数：" + std::string(args[words]) : std::string();
}

// CLI11 only says that a subcommand is required when there is none, or the first word is none
// of ours, or an option it does not know stands before the command.
std::string UnknownCommand(const std::vector<const char*>& args,
                           const std::array<Subcommand, 8>& subcommands) {
  if (args.size() < 2) {
    return std::string("请给出命令：") + kCommandList;
  }
  const std::string_view word = args[1];
  if (word.starts_with('-')) {
    return IsTopLevelOption(word) ? std::string() : "未知的选项：" + std::string(word);
  }
  if (word == kHelpCommand) {
    return HelpProblem(args, subcommands);
  }
  if (word == kHelpCommand || word == kVersionCommand || IsCommand(word, subcommands)) {
    return {};
  }
  return NotACommand(word);
}

// "help" is "--help", "help COMMAND" is "COMMAND --help", so that both show exactly what the
// option shows; "version" is "--version".
std::vector<const char*> WithHelpAsOption(std::vector<const char*> args) {
  if (args.size() >= 2 && args[1] == kVersionCommand) {
    return {args[0], "--version"};
  }
  if (args.size() < 2 || args[1] != kHelpCommand) {
    return args;
  }
  if (args.size() > 3 && std::string_view(args[2]) == "watch") {
    return {args[0], args[2], args[3], "--help"};  // help watch add
  }
  if (args.size() > 2 && args[2] != kHelpCommand) {
    return {args[0], args[2], "--help"};
  }
  return {args[0], "--help"};
}

// CLI11's own words in its help, and where the options and commands are listed.
void SpeakChinese(CLI::App& app) {
  const auto formatter = app.get_formatter();
  formatter->label("Usage", "用法");
  formatter->label("OPTIONS", "选项");
  formatter->label("SUBCOMMAND", "命令");
  formatter->label("Positionals", "参数");
  formatter->label("REQUIRED", "必需");
  app.option_defaults()->group("选项");
  app.set_help_flag("-h,--help", "显示帮助并退出");
  app.set_version_flag("-V,--version", std::string(kProgram) + " " + QUORVANE_VERSION,
                       "显示版本并退出");
}

// The format --format names; without it the one of --output's extension, and TSV for any other
// name and for standard output.
TableFormat FormatOf(const Fields& fields, const Subcommand& sub) {
  if (Given(sub.format)) {
    return TableFormatNamed(fields.format).value_or(TableFormat::kTsv);
  }
  if (Given(sub.output) && fields.output != kStandardStream) {
    return TableFormatOfExtension(fields.output).value_or(TableFormat::kTsv);
  }
  return TableFormat::kTsv;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{kDescription, kProgram};
  SpeakChinese(app);
  app.footer(kFooter);
  app.require_subcommand(1);
  Fields fields;
  std::array<Subcommand, 8> subcommands = {{
      {CliCommand::kList, "list"},
      {CliCommand::kCheck, "check"},
      {CliCommand::kDelist, "delist"},
      {CliCommand::kDelete, "delete"},
      {CliCommand::kSession, "session"},
      {CliCommand::kHistory, "history"},
      {CliCommand::kReport, "report"},
      {CliCommand::kWatch, "watch"},
  }};
  subcommands[0].app = app.add_subcommand("list", "列出店铺或卖家中心的宝贝");
  subcommands[1].app = app.add_subcommand("check", "列出宝贝（或读入已有列表）并逐个查询");
  subcommands[2].app = app.add_subcommand("delist", "下架宝贝");
  subcommands[3].app = app.add_subcommand("delete", "删除宝贝");
  subcommands[4].app = app.add_subcommand("session", "显示是否记住了网页登陆的会话及其到期时间");
  subcommands[5].app = app.add_subcommand("history", "显示记下的查询结果（宝贝的状态和排名）");
  subcommands[6].app = app.add_subcommand("report", "把最近一次查询写成给人看的网页");
  subcommands[7].app =
      app.add_subcommand("watch", "每天定时查询店铺，宝贝状态有变化或查询未能完成时通知");
  CLI::App* help =
      app.add_subcommand(std::string(kHelpCommand), "显示帮助（help 命令：显示该命令的帮助）");
  help->group("命令");
  app.add_subcommand(std::string(kVersionCommand), "显示版本（同 --version）")->group("命令");
  for (Subcommand& sub : subcommands) {
    sub.app->group("命令");
    sub.app->get_help_ptr()->group("选项");
  }
  AddListingOptions(subcommands[0], fields);
  AddListingOptions(subcommands[1], fields);
  AddItemOptions(subcommands[2], fields);
  AddItemOptions(subcommands[3], fields);
  AddHistoryOptions(subcommands[5], fields);
  AddReportOptions(subcommands[6], fields);
  WatchApps watch;
  AddWatchOptions(*subcommands[7].app, watch, fields);

  const std::vector<const char*> given(argv, argv + argc);
  if (const std::string unknown = UnknownCommand(given, subcommands); !unknown.empty()) {
    return {std::nullopt, UsageError(unknown)};
  }
  const std::vector<const char*> args = WithHelpAsOption(given);
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::Success& shown) {
    return {std::nullopt, app.exit(shown)};
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, UsageError(UsageProblemOf(error))};
  }

  const Subcommand& sub = *std::find_if(subcommands.begin(), subcommands.end(),
                                        [](const Subcommand& s) { return s.app->parsed(); });
  CliOptions options;
  options.command = sub.command;
  options.shop = IfGiven(sub.shop, fields.shop);
  options.seller_centre = fields.seller_centre;
  options.input = IfGiven(sub.input, fields.input);
  options.ids = fields.ids;
  options.yes = fields.yes;
  options.user = IfGiven(sub.user, fields.user);
  options.format = FormatOf(fields, sub);
  options.changes = fields.changes;
  if (fields.output != kStandardStream) {
    options.output = IfGiven(sub.output, fields.output);
  }
  if (Given(sub.since)) {
    options.since = StartOfLocalDay(fields.since);
  }
  if (sub.command == CliCommand::kReport) {
    options.html = fields.html;
  }

  if (const std::string problem = ProblemWith(options, sub, fields, watch); !problem.empty()) {
    return {std::nullopt, UsageError(problem)};
  }
  return {std::move(options), kExitDone};
}

}  // namespace quorvane
