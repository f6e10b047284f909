// The managers' PDF-mode print of 50 authorised notes (each DANFE exported to
// the temporary folder under its key, the files merged into one "Danfe…pdf"
// and handed to the shell's printer, a recorder here) against the NF-e
// engine's DANFE export alone of the same 50 notes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <regex>

#include "edoc/U_eDocImpressao.h"
#include "platform/db/DelphiDate.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/sys/Shell.h"

namespace {

using namespace fiscal::test;

// Sets both the number of documents the fixture builds and the number of files the layer's run
// must report, so the two sides work on equal loads.
constexpr int kNotas = 50;

// One two-item note authorised by the fake authority, the same XML for the 50 documents.
struct Ambiente {
  // Takes one note through convert, sign, send and receipt query, reads the resulting XML back
  // from disk and copies it into the document list. Each step needs the result of the one before,
  // so the order is fixed.
  Ambiente() {
    const auto& pki = TestPki::get();
    auto dir = scratchDir("impressao_pdf_bench");
    // The fake authority lives only until the constructor returns, so whatever needs it happens
    // here; the timed loops work from the stored XML.
    FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    // The text ends with the opened [SP_2] section on purpose: the service addresses appended by
    // the loop below have to land inside it.
    std::string ini = "[NFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() +
                      "\nDiretorioXmlDestinatario=" + (dir / "xml").string() + "\nDiretorioLog=" +
                      (dir / "log").string() + "\nCaminhoCertificado=" + pki.clientPfx() +
                      "\nSenhaCertificado=" + pki.password + "\nCaminhoCA=" + pki.ca() + "\n[SP_2]\n";
    for (auto s : {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4"})
      ini += std::string(s) + "=" + sefaz.url(s) + "\n";
    writeText((dir / "nfeConfig.ini").string(), ini);
    nfe.LoadConfig((dir / "nfeConfig.ini").string());
    const std::string assinada = nfe.AssinarNota(nfe.ConverterLoteParaXml(fixture("nota_dois_itens.tx2")));
    const std::string chave = nfe.ChavesDoUltimoLote().front();
    std::smatch m;
    const std::string enviado = nfe.EnviarNF("1", assinada);
    // The match keeps iterators into the reply, so the reply must stay a named string until m[1]
    // is used. A reply without a receipt number is thrown whole and ends the setup.
    if (!std::regex_search(enviado, m, std::regex("<nRec>(\\d+)</nRec>"))) throw std::runtime_error(enviado);
    nfe.ConsultarRecibo(m[1]);
    const std::string proc = readText(nfe.GetDiretorioXmlDestinatario() + "/" + chave + "-nfe.xml");
    for (int i = 0; i < kNotas; ++i) {
      edocimpressao::Documento d;
      d.id = i + 1;
      d.numero = std::to_string(1000 + i);
      // Ten digits replace the tail of the key, 1000000000 for the first copy and 1000000049 for
      // the last, so the length stays 44 and each document gets a file name of its own.
      d.chave = chave.substr(0, 34) + std::to_string(1000000000 + i);
      d.situacao = "A";
      d.xml = proc;
      d.pdf = 1;
      notas.push_back(d);
    }
    // The closing slash matters because the raw run joins folder and key by plain concatenation.
    pasta = QDir::tempPath().toStdString() + "/";
  }
  fiscal::NFe nfe;
  std::vector<edocimpressao::Documento> notas;
  std::string pasta;
};

// Built on the first call and shared by both benchmarks, which call it ahead of their loops and so
// keep the setup out of the timing.
Ambiente& A() {
  static Ambiente a;
  return a;
}

class MotorDanfe : public edocimpressao::MotorImpressaoArquivos {
public:
  void Imprime(const edocimpressao::Documento& d, edocimpressao::Especie, const std::string& impressora) override {
    A().nfe.ImprimirDanfe("1", d.xml, "", impressora);
  }
  // Passes the same arguments as the raw run apart from the path, so the measured difference comes
  // from the layer around the export.
  void Exporta(const edocimpressao::Documento& d, edocimpressao::Especie, const std::string& arquivo) override {
    A().nfe.ExportarDanfe("1", d.xml, "", 1, arquivo, false);
  }
};

void BM_ImpressaoPdf50Notas_Layer(benchmark::State& state) {
  Ambiente& a = A();
  // Kept in a named pointer so the recorded calls can still be counted after the loop.
  auto shell = std::make_shared<sys::ShellRecorder>();
  sys::ShellScope escopo(shell);
  MotorDanfe motor;
  edocimpressao::Opcoes o;
  o.pastaTemporaria = a.pasta;
  for (auto _ : state) {
    o.agora = db::NowLocal();
    const edocimpressao::Resultado r = edocimpressao::ImprimeDocumentos(a.notas, motor, o);
    if (!r.erro.empty() || r.arquivos.size() != kNotas) state.SkipWithError(r.erro.c_str());
  }
  // A total over all iterations of the run, not a figure per print.
  state.counters["impressoes"] = static_cast<double>(shell->calls.size());
}
// Wall time is used because waiting on the disk would not show up as processor time.
BENCHMARK(BM_ImpressaoPdf50Notas_Layer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImpressaoPdf50Notas_Raw(benchmark::State& state) {
  Ambiente& a = A();
  for (auto _ : state)
    for (const auto& d : a.notas) a.nfe.ExportarDanfe("1", d.xml, "", 1, a.pasta + d.chave + ".pdf", false);
}
BENCHMARK(BM_ImpressaoPdf50Notas_Raw)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
