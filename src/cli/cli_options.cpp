#include "cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>

#include "cli/exit_status.h"

namespace quorvane {
namespace {

constexpr const char* kDescription =
    "Lists a Taobao shop's items, checks each against the marketplace search (demoted or not)\n"
    "and takes items off the shelf or deletes them. Status lines go to standard error, the list\n"
    "to standard output. A login's password comes from QUORVANE_PASSWORD, else from one line of\n"
    "standard input; without --user the account remembered in ok.ini is used.";

constexpr const char* kFooter =
    "Exit status: 0 done; 1 the job could not be done (login refused, a page not fetched, no\n"
    "token, a request failed); 2 bad usage or input file; 3 checked, but some searches failed.\n";

// Where CLI11 puts what the command line says; one subcommand is parsed, so they share it.
struct Fields {
  std::string shop;
  bool seller_centre = false;
  std::string input;
  std::vector<std::string> ids;
  bool yes = false;
  std::string user;
  std::string format = "tsv";
  std::string output;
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
  CLI::Option* output = nullptr;
};

bool Given(const CLI::Option* option) {
  return option != nullptr && option->count() > 0;
}

std::optional<std::string> IfGiven(const CLI::Option* option, const std::string& value) {
  return Given(option) ? std::optional<std::string>(value) : std::nullopt;
}

void AddUser(Subcommand& sub, Fields& fields) {
  sub.user = sub.app
                 ->add_option("--user", fields.user,
                              "The seller account (default: the one remembered in ok.ini)")
                 ->type_name("NAME");
}

void AddListingOptions(Subcommand& sub, Fields& fields) {
  CLI::App& app = *sub.app;
  sub.shop =
      app.add_option("--shop", fields.shop, "List the shop at this address")->type_name("ADDRESS");
  sub.seller_centre = app.add_flag("--seller-centre", fields.seller_centre,
                                   "List the seller's items on sale (logs in)");
  if (sub.command == CliCommand::kCheck) {
    sub.input = app.add_option("--input", fields.input,
                               "Check the rows without a verdict of a list written before")
                    ->type_name("FILE");
  }
  AddUser(sub, fields);
  app.add_option("--format", fields.format, "How the list is written (default: tsv)")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"tsv", "csv", "json"}));
  sub.output = app.add_option("--output", fields.output,
                              "Write the list to this file instead of standard output")
                   ->type_name("FILE");
}

void AddItemOptions(Subcommand& sub, Fields& fields) {
  sub.app->add_option("ID", fields.ids, "Item ids (digits)");
  AddUser(sub, fields);
  if (sub.command == CliCommand::kDelete) {
    sub.app->add_flag("--yes", fields.yes, "Delete without asking");
  }
}

bool IsItemId(const std::string& id) {
  return !id.empty() &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ItemProblem(const CliOptions& options, const std::string& name) {
  if (options.ids.empty()) {
    return name + " needs at least one item id";
  }
  for (const std::string& id : options.ids) {
    if (!IsItemId(id)) {
      return "\"" + id + "\" is not an item id (an item id is digits only)";
    }
  }
  return {};
}

std::string ListingProblem(const CliOptions& options, const Subcommand& sub) {
  const int sources = Given(sub.shop) + Given(sub.seller_centre) + Given(sub.input);
  const std::string choices = sub.command == CliCommand::kCheck
                                  ? "--shop ADDRESS, --seller-centre or --input FILE"
                                  : "--shop ADDRESS or --seller-centre";
  if (sources == 0) {
    return std::string(sub.name) + " needs a source: " + choices;
  }
  if (sources > 1) {
    return std::string(sub.name) + " takes one source only: " + choices;
  }
  if (options.shop && options.shop->empty()) {
    return "--shop needs the shop's address";
  }
  if (options.input && options.input->empty()) {
    return "--input needs a file";
  }
  if (options.output && options.output->empty()) {
    return "--output needs a file";
  }
  if (options.user && !options.seller_centre) {
    return "--user goes with --seller-centre, delist and delete";
  }
  return {};
}

// What CLI11 leaves to us, in words; empty when all is well.
std::string ProblemWith(const CliOptions& options, const Subcommand& sub) {
  const bool item_command =
      sub.command == CliCommand::kDelist || sub.command == CliCommand::kDelete;
  std::string problem =
      item_command ? ItemProblem(options, sub.name) : ListingProblem(options, sub);
  if (problem.empty() && options.user && options.user->empty()) {
    problem = "--user needs an account name";
  }
  return problem;
}

int UsageError(const std::string& problem) {
  std::fprintf(stderr, "quorvane-cli: %s\nRun 'quorvane-cli --help' for more information.\n",
               problem.c_str());
  return kExitUsage;
}

// CLI11 only says that a subcommand is required when there is none, or the first word is none
// of ours.
std::string UnknownCommand(int argc, const char* const* argv,
                           const std::array<Subcommand, 4>& subcommands) {
  if (argc < 2) {
    return "give a command: list, check, delist or delete";
  }
  if (argv[1][0] == '-') {
    return {};
  }
  const std::string_view word = argv[1];
  for (const Subcommand& sub : subcommands) {
    if (word == sub.name) {
      return {};
    }
  }
  return "\"" + std::string(word) + "\" is not a command: use list, check, delist or delete";
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{kDescription, "quorvane-cli"};
  app.footer(kFooter);
  app.require_subcommand(1);
  Fields fields;
  std::array<Subcommand, 4> subcommands = {{
      {CliCommand::kList, "list"},
      {CliCommand::kCheck, "check"},
      {CliCommand::kDelist, "delist"},
      {CliCommand::kDelete, "delete"},
  }};
  subcommands[0].app = app.add_subcommand("list", "List a shop's items");
  subcommands[1].app =
      app.add_subcommand("check", "List the items, or read a list, and check them");
  subcommands[2].app = app.add_subcommand("delist", "Take items off the shelf");
  subcommands[3].app = app.add_subcommand("delete", "Delete items");
  AddListingOptions(subcommands[0], fields);
  AddListingOptions(subcommands[1], fields);
  AddItemOptions(subcommands[2], fields);
  AddItemOptions(subcommands[3], fields);

  if (const std::string unknown = UnknownCommand(argc, argv, subcommands); !unknown.empty()) {
    return {std::nullopt, UsageError(unknown)};
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return {std::nullopt, app.exit(help)};
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, UsageError(error.what())};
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
  options.format = TableFormatNamed(fields.format).value_or(TableFormat::kTsv);
  options.output = IfGiven(sub.output, fields.output);

  if (const std::string problem = ProblemWith(options, sub); !problem.empty()) {
    return {std::nullopt, UsageError(problem)};
  }
  return {std::move(options), kExitDone};
}

}  // namespace quorvane
