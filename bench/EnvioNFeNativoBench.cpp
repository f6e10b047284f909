// Sending 50 notes of 30 items through the native manager ("Envia" on the
// load-list page: the notes marked, their texts gathered, converted, signed,
// sent to the fake tax authority, the receipt read and every note updated),
// against the NF-e engine alone converting, signing and sending the same
// prebuilt batch text. Each round sends new note numbers: the authority
// refuses a number twice.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "database/Schema.h"
#include "database/packages/Faturamento.h"
#include "edoc/U_eDoc_NFeEnvio.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_Nativo.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalRunner.h"

namespace {

using namespace fiscal::test;

// Times two routes that send the same kind of batch. Nota30Itens grows a small fixture into one
// note's text, and NovaRodada makes 50 such texts with new numbers and sets the database rows to
// match; both benchmarks start a round with it. The raw route joins the texts through Lote and
// drives the engine itself. The layer route replaces the manager's text builder with one that
// hands out these texts, then opens the page and lets Operador work it.
constexpr int kNotas = 50;
constexpr int kCopias = 15;  // the fixture's two items fifteen times over: 30 items

// The two-item fixture grown to 30 items, numbered `numero`; the totals, bill
// and payment grown alike so the note still adds up.
std::string Nota30Itens(const std::string& base, int numero) {
  // Cuts the fixture in three: head, item block and tail. Both markers must be present, and the
  // last SALVARITEM must end with a newline, which the cut includes so that copies can be joined
  // end to end.
  const size_t inicioItens = base.find("INCLUIRITEM");
  const size_t fimItens = base.rfind("SALVARITEM") + std::string("SALVARITEM\n").size();
  const std::string itens = base.substr(inicioItens, fimItens - inicioItens);
  std::string crescido;
  int n = 0;
  for (int copia = 0; copia < kCopias; ++copia) {
    std::string bloco = itens;
    // n runs on across the copies, so the first holds items 1 and 2 and the fifteenth 29 and 30.
    // The search resumes at k + 1 to get past the line just rewritten.
    for (size_t k = bloco.find("NITEM_H02="); k != std::string::npos; k = bloco.find("NITEM_H02=", k + 1)) {
      const size_t fim = bloco.find('\n', k);
      bloco.replace(k, fim - k, "NITEM_H02=" + std::to_string(++n));
    }
    crescido += bloco;
  }
  static const char* const escalados[] = {"vBC_W03=",  "vICMS_W04=", "vProd_W07=", "vIPI_W12=",
                                          "vPIS_W13=", "vCOFINS_W14=", "vNF_W16=", "vOrig_Y04=",
                                          "vLiq_Y06=", "vDup_Y10=",  "VPAG_YA03="};
  auto escala = [](const std::string& texto) {
    std::string out;
    std::istringstream in(texto);
    for (std::string linha; std::getline(in, linha);) {
      for (const char* chave : escalados) {
        if (linha.rfind(chave, 0) != 0) continue;
        // Works in whole cents to keep the product exact. The rounding matters: 1.15 times 100
        // comes out slightly below 115 in binary, and truncating would lose a cent. Rounded it is
        // 115, times 15 gives 1725, written as 17.25.
        const long long centavos = std::llround(std::stod(linha.substr(std::strlen(chave))) * 100) * kCopias;
        char b[64];
        std::snprintf(b, sizeof b, "%s%lld.%02lld", chave, centavos / 100, centavos % 100);
        linha = b;
      }
      // getline drops the newline, so it is put back, also after the last line. Lote joins the
      // texts without a separator and depends on that.
      out += linha + "\n";
    }
    return out;
  };
  // The item amounts stay as they are, since the items are repeated and not enlarged; the scaling
  // applies to the head and tail alone.
  std::string texto = escala(base.substr(0, inicioItens)) + crescido + escala(base.substr(fimItens));
  return replaceLine(texto, "nNF_B08=", "nNF_B08=" + std::to_string(numero));
}

struct Ambiente {
  Ambiente() {
    const auto& pki = TestPki::get();
    dir = scratchDir("envio_nfe_bench");
    sefaz = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[NFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() +
                      "\nDiretorioXmlDestinatario=" + (dir / "xml").string() + "\nDiretorioLog=" +
                      (dir / "log").string() + "\nCaminhoCertificado=" + pki.clientPfx() +
                      "\nSenhaCertificado=" + pki.password + "\nCaminhoCA=" + pki.ca() + "\n[SP_2]\n";
    // The addresses come from the running fake authority, so it is created before this text, and
    // they go under the section opened last, SP_2.
    for (const char* s : {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4", "NFeStatusServico4"})
      ini += std::string(s) + "=" + sefaz->url(s) + "\n";
    ini_ = (dir / "nfeConfig.ini").string();
    writeText(ini_, ini);
    base = fixture("nota_dois_itens.tx2");

    conexao = database::NewTestDatabase();
    conexao->CreateUser("faturista", "pw");
    conexao->Login("faturista", "pw");
    conexao->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
                     "'Frigorífico', '11222333000181', 'SP')");
    conexao->Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, 'N')");
    conexao->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
    conexao->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Mercado Central')");
    conexao->Execute(
        "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (10, 1, 'F')");
    // Order, invoice and outgoing note share the id i, and the orders and outgoing notes hang on
    // load list 10, the one the layer benchmark opens. The invoice's NUMERO_DOCUMENTO is left out
    // here and comes with NovaRodada.
    for (int i = 1; i <= kNotas; ++i) {
      db::Params p{{"id", i}};
      conexao->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                       "SEQUENCIAL_ROMANEIO) VALUES (:id, 1, 7, 10)",
                       p);
      conexao->Execute("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                       "SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, VALOR_TOTAL, TIPO_DOCUMENTO) "
                       "VALUES (:id, 1, :id, '1', '55', 'D', 1, 1500.5, 1)",
                       p);
      conexao->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                       "ESPECIE, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, VALOR_TOTAL, ID_NOTA_FISCAL) "
                       "VALUES (:id, 1, :id, '1', 'NFE', 7, 10, :id, 1500.5, :id)",
                       p);
    }
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
  }
  // The module holds conexao's raw pointer, so it is detached before the members go.
  ~Ambiente() { modulo.Database1.DetachHandle(); }

  // The next round's numbers: texts made, notes back in typing (without the last round's
  // authorisation) with the keys the texts give.
  void NovaRodada() {
    ++rodada;
    textos.clear();
    for (int i = 1; i <= kNotas; ++i) {
      // Round 2 gives note 7 the number 100207. Rounds stay apart while there are at most 100
      // notes, and rodada runs on from one benchmark to the next because both use the same
      // Ambiente.
      const int numero = 100000 + rodada * 100 + i;
      textos[i] = Nota30Itens(base, numero);
      // The same number goes into the text, the row and the key. The other key fields are fixed
      // and have to agree with the fixture.
      db::Params p{{"id", i},
                   {"n", numero},
                   {"k", database::packages::ChaveAcessoNfe("35", "2403", "11222333000181", 55, 1, numero, 1, 1234)}};
      conexao->Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_DOCUMENTO = :n, CHAVE_ACESSO = :k, "
                       "ARQUIVO_NFE = NULL, NUMERO_RECIBO = NULL, PROTOCOLO = NULL WHERE ID_NOTA_FISCAL = :id",
                       p);
    }
  }
  std::string Lote() const {
    std::string lote;
    for (const auto& [id, texto] : textos) lote += texto;
    return lote;
  }

  std::filesystem::path dir;
  std::string ini_;
  std::string base;
  std::unique_ptr<FakeSefaz> sefaz;
  std::unique_ptr<db::Connection> conexao;
  TDataModule_Library modulo;
  std::map<int, std::string> textos;
  int rodada = 0;
};

Ambiente& Base() {
  static Ambiente a;
  return a;
}

// Ticks every note and clicks "Envia"; answers every message with OK.
class Operador : public ui::ModalRunner, public ui::MessageService {
public:
  // The cast throws std::bad_cast for another kind of form. Ticking comes before the click because
  // the button sends the notes that are ticked, and mrCancel then closes the page.
  int Run(ui::Form& form) override {
    auto& f = dynamic_cast<TF_eDoc_Frame&>(form);
    f.b_SelecionarTodosClick(&f);
    f.btnEnvia->Click();
    return ui::mrCancel;
  }
  ui::MessageReply Show(const ui::MessageRequest&) override { return {}; }
};

void BM_EnvioNFeNativo_Layer(benchmark::State& state) {
  Ambiente& a = Base();
  auto operador = std::make_shared<Operador>();
  ui::ScopedModalRunner modal(operador);
  ui::ScopedMessageService mensagens(operador);
  ui::Application app;
  // The builder is a replaceable function reached by reference and outlives this benchmark, so the
  // former one is kept and put back after the loop, a point that an early break reaches too.
  const MontagemTextoNFe anterior = MontaTextoNFeEnvio();
  MontaTextoNFeEnvio() = [&a](TNFe& nfe, const OpcoesTx2NFe&) {
    // Gives the note its prepared text line by line, so composing texts from the database is not
    // part of the layer's time. The lookup throws std::out_of_range for an id that is not among
    // the round's 50.
    nfe.NFe.clear();
    std::istringstream in(a.textos.at(nfe.id_nota));
    for (std::string l; std::getline(in, l);) nfe.NFe.push_back(l);
  };
  for (auto _ : state) {
    state.PauseTiming();
    a.NovaRodada();
    state.ResumeTiming();
    InsereClausulaIn(14, TVariant::Float(10));
    auto* f = ui::Form::Create<TF_eDoc_Nativo>(&app);
    // Points the form's engine at the fake authority, which has to happen before
    // gerenciarRomaneio, as the sending takes place inside that call.
    f->spdNFe->LoadConfig(a.ini_);
    f->gerenciarRomaneio();
    ui::Free(f);
    state.PauseTiming();
    const int64_t autorizadas =
        a.conexao->QueryValue("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'A'").AsInteger();
    // NovaRodada put the notes back to D, so rows in A come from this round.
    if (autorizadas != kNotas) {
      const std::string erro = "not every note was authorised: " + std::to_string(autorizadas) + " of " +
                               std::to_string(kNotas);
      state.SkipWithError(erro.c_str());
      break;
    }
    state.ResumeTiming();
  }
  MontaTextoNFeEnvio() = anterior;
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_EnvioNFeNativo_Layer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnvioNFeNativo_Raw(benchmark::State& state) {
  Ambiente& a = Base();
  fiscal::NFe nfe;
  nfe.LoadConfig(a.ini_);
  for (auto _ : state) {
    state.PauseTiming();
    a.NovaRodada();
    const std::string lote = a.Lote();
    state.ResumeTiming();
    // The 50 notes are converted, signed and sent as one batch, unlike the manifests, which go one
    // per request.
    const std::string xml = nfe.AssinarNota(nfe.ConverterLoteParaXml(lote));
    const TRetornoManager envio = LeRetornoEnvio(nfe.EnviarNF("1", xml));
    // Sending yields a receipt, and a second call with that receipt fetches the outcome. 104 is
    // the authority's code for a processed batch.
    const TRetornoRecibo recibo = LeRetornoRecibo(nfe.ConsultarRecibo(envio.recibo), kNotas);
    if (recibo.cStat != "104") state.SkipWithError("batch not processed");
  }
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_EnvioNFeNativo_Raw)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
