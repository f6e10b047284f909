/*
 * Turns the command line and environment into Options and checks, before the work starts, that a
 * display and a usable database file are there. Bad options and unusable files are raised as
 * HostError with an exit code and a Portuguese text, while DisplayAvailable returns false and
 * fills in the reason. DatabaseOpenReason words the errors that appear only when the database is
 * really opened, with the same beginning as the file check, so both read alike to the user.
 */
#include "host/Startup.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace host {

namespace fs = std::filesystem;

namespace {

// Empty parts in the middle are kept, but nothing follows a final separator: "a,,b" gives three
// parts, "A|1|" gives two, and an empty string gives none.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);) out.push_back(part);
  return out;
}

// The whole text has to be a number. "12x" converts to 12 but uses only two of its three
// characters, so it drops to the throw at the end; empty and overflowing text gets there through
// the catch, and the user sees one message for all of them.
int ToInt(const std::string& s, const std::string& what) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    if (used == s.size()) return v;
  } catch (const std::exception&) {
  }
  throw HostError(exitcode::Usage, "valor inválido para " + what + ": " + s);
}

// An unset variable and an empty one both come back as an empty string, so callers need only one
// test.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// An X server answers on DISPLAY. libxcb comes with Qt's X11 support; it is
// loaded here only to ask, so the host itself does not link against it.
bool XServerAnswers(const std::string& display) {
  // Answers true whenever the question cannot be put, whether the library or one of its functions
  // is missing; only a connection that was tried and failed gives false.
  void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!xcb) return true;  // cannot ask: let Qt try
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
  auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
  auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
  bool ok = true;
  if (connect && hasError && disconnect) {
    // xcb_connect hands back an object even when the connection fails, so a non-null pointer
    // proves nothing and the error function has to be asked. The object must be released in both
    // cases.
    void* c = connect(display.c_str(), nullptr);
    ok = c && hasError(c) == 0;
    if (c) disconnect(c);
  }
  // Unloaded last, because the three function pointers point into the library.
  dlclose(xcb);
  return ok;
}

// Starts with a space because it is appended to a finished sentence.
constexpr const char* kUseHeadless = " Para rodar sem tela, use --headless (com a senha em TALVO_PASSWORD).";

}  // namespace

// The path is worked out as text, without touching the disk: a host in /opt/talvo/bin gives
// /opt/talvo/demo/talvo-demo.db.
std::string DefaultDatabasePath(const std::string& hostDir) {
  return (fs::path(hostDir) / ".." / "demo" / "talvo-demo.db").lexically_normal().string();
}

Options ParseOptions(int argc, char** argv, const std::string& hostDir) {
  Options o;
  o.pluginDir = hostDir;
  o.db = DefaultDatabasePath(hostDir);
  // The database is chosen in rising priority: the demo path, then a non-empty TALVO_DB, then --db
  // in the loop below.
  if (const char* env = std::getenv("TALVO_DB"); env && *env) o.db = env;
  const std::string seeHelp = "\nUse talvo-host --help para ver as opções.";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument as the option's value and moves the loop's own index past it,
    // so the value is not read again as an option. It does not look at the value, so one that
    // starts with "--" is accepted too.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw HostError(exitcode::Usage, "falta o valor de " + a + "." + seeHelp);
      return argv[++i];
    };
    if (a == "--db") o.db = next();
    else if (a == "--user") o.user = next();
    else if (a == "--company") o.company = ToInt(next(), "--company");
    else if (a == "--language") o.language = ToInt(next(), "--language");
    else if (a == "--plugin-dir") o.pluginDir = next();
    else if (a == "--plugins") o.plugins = Split(next(), ',');
    else if (a == "--headless") o.headless = true;
    else if (a == "--session-row") {
      // "NOME|2|X" gives the row NOME, 2, X. The third part may be left out and is then empty, but
      // the order must be a whole number.
      auto parts = Split(next(), '|');
      if (parts.size() < 2) throw HostError(exitcode::Usage, "--session-row espera NOME|ORDEM|VALOR");
      o.rows.push_back({parts[0], static_cast<double>(ToInt(parts[1], "--session-row")), parts.size() > 2 ? parts[2] : ""});
      o.rowsGiven = true;
    } else if (a == "--call") o.calls.push_back(next());
    else if (a == "--print") {
      // With "--print EXP 101 102 --headless" the keys are 101 and 102. Only a leading "--" ends
      // the list, so a short option such as -h placed there is taken as a key.
      o.printExport = next();
      // The keys follow the export's name, up to the next option.
      while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.printKeys.push_back(argv[++i]);
    } else if (a == "--saida") o.printOutput = next();
    else if (a == "--resposta") o.printAnswers.push_back(next());
    else if (a == "--propriedade") o.printRuralProperty = ToInt(next(), "--propriedade");
    else if (a == "--help" || a == "-h") o.help = true;
    else throw HostError(exitcode::Usage, "opção desconhecida: " + a + "." + seeHelp);
  }
  // Options that depend on each other are checked after the loop, so their order on the command
  // line does not matter. These checks run with --help as well.
  if (!o.printOutput.empty() && o.printExport.empty())
    throw HostError(exitcode::Usage, "--saida só vale com --print." + seeHelp);
  if (!o.printAnswers.empty() && (o.printExport.empty() || !o.headless))
    throw HostError(exitcode::Usage, "--resposta só vale com --print --headless." + seeHelp);
  // Zero is a real choice, no property, so it needs --print just as a positive id does.
  if (o.printRuralProperty >= 0 && o.printExport.empty())
    throw HostError(exitcode::Usage, "--propriedade só vale com --print." + seeHelp);
  if (o.language < 1 || o.language > 3)
    throw HostError(exitcode::Usage, "valor inválido para --language: " + std::to_string(o.language) +
                                         " (1 português, 2 espanhol, 3 inglês)");
  return o;
}

// The defaults and exit codes in this text are typed by hand; only the database path is computed.
// A change to an option, a default or an exit code has to be repeated here.
std::string HelpText(const std::string& hostDir) {
  return "Uso: talvo-host [opções]\n"
         "Abre o banco de dados do TALVO, confere o usuário e a senha, carrega as bibliotecas\n"
         "(billingpatch e orderpatch) e mostra no menu Módulos as telas que elas exportam.\n"
         "\n"
         "Opções:\n"
         "  --db ARQUIVO           banco de dados a abrir\n"
         "  --user NOME            usuário do banco (padrão: DEMO)\n"
         "  --company N            empresa de trabalho (padrão: 1); precisa existir e ser permitida ao usuário\n"
         "  --language N           idioma das telas: 1 português, 2 espanhol, 3 inglês (padrão: 1)\n"
         "  --plugin-dir PASTA     pasta das bibliotecas (padrão: a pasta do talvo-host)\n"
         "  --plugins a,b          bibliotecas a carregar, nesta ordem (padrão: billingpatch,orderpatch)\n"
         "  --headless             sem tela: carrega as bibliotecas, faz as chamadas --call e termina\n"
         "  --call [BIB:]EXP[=ARG] chama a exportação EXP (de BIB, ou de todas) depois de carregar; repetível\n"
         "  --session-row 'NOME|ORDEM|VALOR'  linha de sessão no lugar das do host (para testes); repetível\n"
         "  --print EXP CHAVE…     chama a exportação de impressão EXP para as notas fiscais de saída da empresa\n"
         "                         (SEQUENCIAL_NOTA_SAIDA; as de devolução, as devoluções por ID_DEVOLUCAO_CLIENTE;\n"
         "                         as avulsas da Dranvik, os itens digitados como produto:peso:volumes[:natureza]),\n"
         "                         com os objetos do seu tipo, como o ERP: com tela, mostra\n"
         "                         a visualização; com --headless, grava as páginas em --saida (ou as escreve na saída)\n"
         "  --saida ARQUIVO        com --print --headless: PDF quando termina em .pdf, senão o texto das páginas\n"
         "                         sem tela, cada mensagem do layout vai para a saída de erros com a resposta\n"
         "                         padrão do diálogo, e cada caixa de entrada toma a próxima --resposta\n"
         "  --resposta VALOR       com --print --headless: o valor da próxima caixa de entrada do layout, na ordem\n"
         "                         (ex.: a taxa das \"Condições Especiais\"); sem ela, o valor padrão da caixa;\n"
         "                         repetível\n"
         "  --propriedade ID       com --print: a propriedade rural da impressão (devoluções e notas avulsas;\n"
         "                         0 nenhuma)\n"
         "  -h, --help             mostra esta ajuda\n"
         "\n"
         "Variáveis de ambiente:\n"
         "  TALVO_DB               banco de dados quando --db não é dado\n"
         "  TALVO_PASSWORD         senha do usuário; sem ela a tela de acesso pede a senha\n"
         "                         (obrigatória com --headless)\n"
         "  TALVO_ROLE_PASSWORD    senha do papel da aplicação (ou rolePassword em talvo.ini)\n"
         "\n"
         "Banco padrão: " +
         DefaultDatabasePath(hostDir) +
         "\n"
         "\n"
         "Códigos de saída:\n"
         "  0  terminou bem (ou o acesso foi cancelado)\n"
         "  2  uso: opção inválida, empresa inexistente ou não permitida, sem tela gráfica\n"
         "  3  banco de dados: não encontrado, pasta, sem leitura, somente leitura, corrompido ou não é do TALVO\n"
         "  4  acesso: usuário ou senha inválidos, ou sem senha\n"
         "  5  biblioteca: não encontrada ou incompleta\n"
         "  6  exportação: falhou ou não existe\n"
         "  7  documento: a nota fiscal pedida a --print não existe na empresa\n";
}

// Writes the reason only when it returns false; on success the caller's string is left as it was.
bool DisplayAvailable(std::string& why) {
  const std::string platform = Env("QT_QPA_PLATFORM");
  const std::string x11 = Env("DISPLAY"), wayland = Env("WAYLAND_DISPLAY");
  // Platforms that need no display server (offscreen, vnc, linuxfb …) start anywhere.
  const bool wantsX = platform.empty() || platform.rfind("xcb", 0) == 0;
  // With no platform named, either display server will do. The test is on the start of the name,
  // so "xcb:" followed by parameters still counts as X.
  const bool wantsWayland = platform.empty() || platform.rfind("wayland", 0) == 0;
  if (!wantsX && !wantsWayland) return true;
  // For Wayland a set variable is enough and no connection is tried. It comes first, so the X
  // server is not contacted when Wayland will serve.
  if (wantsWayland && !wayland.empty()) return true;
  if (wantsX && !x11.empty()) {
    if (XServerAnswers(x11)) return true;
    why = "Não foi possível abrir a tela gráfica " + x11 + " (o servidor X não responde)." + kUseHeadless;
    return false;
  }
  why = "Nenhuma tela gráfica disponível: a variável DISPLAY não está definida." + std::string(kUseHeadless);
  return false;
}

// Returns quietly when the file can be used and throws at the first obstacle. The order matters:
// each check relies on the ones before it, and the most specific reason is reported, such as a
// folder being named as a folder rather than as an unreadable file.
void CheckDatabaseFile(const std::string& path) {
  const std::string head = "Não foi possível abrir o banco de dados " + path + ": ";
  auto refuse = [&](const std::string& reason) { throw HostError(exitcode::Database, head + reason); };
  if (path.empty()) throw HostError(exitcode::Database, "Nenhum banco de dados indicado: use --db ou TALVO_DB.");
  std::error_code ec;
  // The error code form does not throw. A missing file, or a path that runs through something that
  // is not a folder, is let past here and reported as not existing just below; other errors, such
  // as a folder that may not be entered, stop here.
  const fs::file_status st = fs::status(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
    refuse("sem permissão para chegar ao arquivo (" + ec.message() + ").");
  if (!fs::exists(st)) refuse("o arquivo não existe.");
  if (fs::is_directory(st)) refuse("o caminho é uma pasta, não um arquivo de banco de dados.");
  if (!fs::is_regular_file(st)) refuse("o caminho não é um arquivo comum.");
  if (::access(path.c_str(), R_OK) != 0) refuse("sem permissão de leitura do arquivo.");
  // errno is read straight after the failed access call, before another call can change it, to
  // tell a read-only file system from missing rights.
  auto writable = [](const std::string& p, std::string& why) {
    if (::access(p.c_str(), W_OK) == 0) return true;
    why = errno == EROFS ? "o sistema de arquivos é somente leitura" : "sem permissão de escrita para este usuário";
    return false;
  };
  const char* needsWrites = "; o TALVO grava no banco e não o abre só para leitura.";
  std::string why;
  if (!writable(path, why)) refuse("o arquivo é somente leitura (" + why + ")" + needsWrites);
  // The journal and the sequence numbers live in files beside the database.
  fs::path folder = fs::path(path).parent_path();
  // A bare file name such as "talvo.db" has no parent path, so the current folder is the one
  // checked.
  if (folder.empty()) folder = ".";
  if (!writable(folder.string(), why))
    refuse("a pasta " + folder.string() + " é somente leitura (" + why +
           "), e o banco precisa criar seus arquivos de trabalho nela" + needsWrites);
  // These files may not exist yet, so only those present are checked: for talvo.db, talvo.db-wal
  // and so on. One left behind without write permission would otherwise get past the checks on the
  // database and its folder.
  for (const char* suffix : {"-seq", "-wal", "-shm", "-seq-wal", "-seq-shm"}) {
    const std::string beside = path + suffix;
    if (fs::exists(beside, ec) && !writable(beside, why))
      refuse("o arquivo " + beside + " é somente leitura (" + why + ")" + needsWrites);
  }
}

// Only builds the text; raising it is left to the caller. The code is padded to five digits, so 54
// reads ORA-00054, and the buffer has room for the longest 32-bit value.
std::string DatabaseOpenReason(const std::string& path, const db::DbError& e) {
  const std::string head = "Não foi possível abrir o banco de dados " + path + ": ";
  char code[16];
  std::snprintf(code, sizeof code, "ORA-%05d", e.Code());
  switch (e.Code()) {
    case 12154: return head + "o arquivo não existe (" + code + ").";
    case 1578: return head + "o arquivo está corrompido; a verificação de integridade falhou (" + code + ").";
    case 1034: return head + "o arquivo não é um banco de dados do TALVO (" + code + ").";
    case 16000: return head + "o banco está somente para leitura (" + code + ").";
    case 54: return head + "o banco está bloqueado por outra sessão (" + code + ").";
    // Only codes without a wording of their own show the database's own text.
    default: return head + "erro do banco de dados " + code + " (" + e.Text() + ").";
  }
}

}  // namespace host
