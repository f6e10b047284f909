// talvo-fake-sefaz: the test tax authority as a program, for the demo. Two authorities on
// 127.0.0.1 (every state's own and the contingency one, on the next port), HTTPS with the
// test certificates of --pki, client certificate required. It writes nfeConfig.ini,
// cteConfig.ini and mdfeConfig.ini pointing at itself into --config-dir (the folder of
// talvo-host) and serves until it is stopped (SIGINT, SIGTERM). The NF-e each authority
// knows and its protocol sequence are kept under --data/nfe, so a restart forgets nothing.
//
//   talvo-fake-sefaz --pki DIR --config-dir DIR [--port N] [--schemas DIR] [--data DIR]
//                    [--pfx-password-file FILE] [--terceiros FILE]
//
// --terceiros lists the documents other issuers addressed to the demo's companies (key and
// situation, tab-separated, as talvo-demo-db --xml-armazenados writes them); the authority knows
// them as it knows every authorised document, and reads the file again when it changes.
//
// --pki holds ca.pem, server.pem, server.key and cliente.pfx; the password of cliente.pfx
// comes from the first line of --pfx-password-file or from the environment variable
// TALVO_FAKE_SEFAZ_PFX_PASSWORD. It goes only into the settings files, which are made
// readable by their owner alone, and is never printed.
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/fiscal/tests/FakeSefaz.h"

namespace fs = std::filesystem;
using fiscal::test::FakeSefaz;

namespace {

volatile std::sig_atomic_t stop = 0;
void onSignal(int) { stop = 1; }

const char* kNFe[] = {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4",
                      "NFeStatusServico4", "NFeInutilizacao4", "NFeRecepcaoEvento4"};
const char* kCTe[] = {"CTeRecepcaoSincV4", "CTeConsultaV4", "CTeRecepcaoEventoV4", "CTeStatusServicoV4"};
const char* kMDFe[] = {"MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento", "MDFeStatusServico"};

// Every state's homologation endpoints point at the one authority, so a company
// of any state sends, resolves and looks up there.
const char* kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                      "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

template <size_t N>
std::string section(const std::string& name, const FakeSefaz& f, const char* (&services)[N]) {
  std::string s = "[" + name + "]\n";
  for (const char* svc : services) s += std::string(svc) + "=" + f.url(svc) + "\n";
  return s + "\n";
}

// The section of every state, with the taxpayer lookup for the NF-e.
template <size_t N>
std::string everyState(const FakeSefaz& f, const char* (&services)[N], bool cadastro) {
  std::string s;
  for (const char* uf : kUFs) {
    std::string sec = section(std::string(uf) + "_2", f, services);
    if (cadastro) sec.insert(sec.size() - 1, "CadConsultaCadastro4=" + f.url("CadConsultaCadastro4") + "\n");
    s += sec;
  }
  return s;
}

void writePrivate(const fs::path& file, const std::string& text) {
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("não foi possível gravar " + file.string());
  }
  ::chmod(tmp.c_str(), 0600);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("não foi possível gravar " + file.string());
  }
  fs::rename(tmp, file);
}

std::string common(const fs::path& pki, const fs::path& data, const char* kind,
                   const std::string& password) {
  return "UF=SP\nCNPJ=11222333000181\nAmbiente=2\nCaminhoCertificado=" + (pki / "cliente.pfx").string() +
         "\nSenhaCertificado=" + password + "\nCaminhoCA=" + (pki / "ca.pem").string() +
         "\nDiretorioLog=" + (data / kind / "log").string() + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  FakeSefaz::realClock = true;  // the demo's notes are authorised now, not at the tests' fixed instant
  std::map<std::string, std::string> opt;
  for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
  if (!opt.count("--pki") || !opt.count("--config-dir")) {
    std::cerr << "uso: talvo-fake-sefaz --pki DIR --config-dir DIR [--port N] [--schemas DIR] [--data DIR]"
                 " [--pfx-password-file ARQUIVO] [--terceiros ARQUIVO]\n";
    return 2;
  }
  std::string password;
  if (opt.count("--pfx-password-file")) {
    std::ifstream in(opt["--pfx-password-file"]);
    if (!in || !std::getline(in, password)) {
      std::cerr << "talvo-fake-sefaz: não foi possível ler " << opt["--pfx-password-file"] << "\n";
      return 2;
    }
  } else if (const char* pw = std::getenv("TALVO_FAKE_SEFAZ_PFX_PASSWORD")) {
    password = pw;
  } else {
    std::cerr << "talvo-fake-sefaz: senha do certificado cliente não informada\n";
    return 2;
  }
  const fs::path pki = fs::absolute(opt["--pki"]);
  const fs::path configDir = fs::absolute(opt["--config-dir"]);
  const fs::path data = fs::absolute(opt.count("--data") ? opt["--data"] : (configDir / "fake-sefaz").string());
  const std::string schemas =
      opt.count("--schemas") ? opt["--schemas"] : std::string(TALVO_REFERENCE_DIR) + "/nfe-xsd/PL_009_V4";
  const int port = opt.count("--port") ? std::atoi(opt["--port"].c_str()) : 0;
  try {
    // The contingency authority is always on the port after the state's: a restart on the
    // same --port finds both where the settings of the first start put them. Without a
    // port, the first free one whose next is free too.
    auto start = [&](int p, int waitMs) {
      return std::make_unique<FakeSefaz>(schemas, (pki / "server.pem").string(), (pki / "server.key").string(),
                                         (pki / "ca.pem").string(), p, waitMs);
    };
    std::unique_ptr<FakeSefaz> ownPtr, contingencyPtr;
    if (port) {
      ownPtr = start(port, 10000);
      contingencyPtr = start(port + 1, 10000);
    }
    for (int attempt = 0; !contingencyPtr; ++attempt) {
      ownPtr = start(0, 0);
      try {
        contingencyPtr = start(ownPtr->port() + 1, 0);
      } catch (const std::exception&) {
        if (attempt == 50) throw;
      }
    }
    FakeSefaz& own = *ownPtr;
    FakeSefaz& contingency = *contingencyPtr;
    fs::create_directories(configDir);
    // What each authority authorised, cancelled and voided outlives a restart of the demo.
    fs::create_directories(data / "nfe");
    own.keepStateIn((data / "nfe" / "autoridade.txt").string());
    contingency.keepStateIn((data / "nfe" / "autoridade-contingencia.txt").string());
    if (opt.count("--terceiros")) {
      own.knowDocumentsListedIn(fs::absolute(opt["--terceiros"]).string());
      contingency.knowDocumentsListedIn(fs::absolute(opt["--terceiros"]).string());
    }
    std::string nfe = "[NFE]\n" + common(pki, data, "nfe", password) + "DiretorioEsquemas=" + schemas +
                      "\nDiretorioXmlDestinatario=" + (data / "nfe" / "xml").string() + "\n\n" +
                      everyState(own, kNFe, true) + section("SVCAN_2", contingency, kNFe) +
                      "[AN_2]\nNFeRecepcaoEvento4=" + contingency.url("NFeRecepcaoEvento4") + "\n" +
                      "CadConsultaCadastro4=" + own.url("CadConsultaCadastro4") + "\n";
    std::string cte = "[CTE]\n" + common(pki, data, "cte", password) + "DiretorioXmlTomadorServico=" +
                      (data / "cte" / "xml").string() +
                      "\nUrlQRCode=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode\n\n" +
                      everyState(own, kCTe, false) + section("SVCSP_2", contingency, kCTe) +
                      section("SVCRS_2", contingency, kCTe);
    std::string mdfe = "[MDFE]\n" + common(pki, data, "mdfe", password) + "DiretorioXmlDestinatario=" +
                       (data / "mdfe" / "xml").string() + "\n\n" + section("SVRS_2", own, kMDFe);
    // cteConfig.ini last: its presence tells a waiting caller that all three are there.
    writePrivate(configDir / "nfeConfig.ini", nfe);
    writePrivate(configDir / "mdfeConfig.ini", mdfe);
    writePrivate(configDir / "cteConfig.ini", cte);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << "talvo-fake-sefaz: https://127.0.0.1:" << own.port() << " (contingência "
              << contingency.port() << "); configurações em " << configDir.string() << std::endl;
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } catch (const std::exception& e) {
    std::cerr << "talvo-fake-sefaz: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
