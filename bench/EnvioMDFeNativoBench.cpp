// Sending a lot of 20 manifests of 50 carried documents each through the
// native manager ("Envia" on the MDF-e page: each manifest's text built from
// the database, converted, signed, sent to the fake tax authority and its
// reply applied), against the MDF-e engine alone converting, signing and
// sending the same texts built beforehand. Each round sends new numbers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "database/Schema.h"
#include "edoc/U_eDoc_MDFeTx2.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalRunner.h"

namespace {

using namespace fiscal::test;

// Times two routes that send the same manifests to a fake authority started by the benchmark
// itself. One Ambiente, shared by both benchmarks, holds that authority, the database and the
// configuration file that points the engine at it. A round starts with NovaRodada, which must run
// before any text is built, since the texts take the new numbers from the database. The raw route
// then calls the engine text by text, while the layer route opens the page and lets Operador press
// the button.
constexpr int kManifestos = 20;
constexpr int kDocumentos = 50;

// The id, padded to eight digits, goes in just before the check digit: id 7 gives 00000007. The
// buffer's ninth byte is for the terminator.
std::string Chave(int id, int numero) {
  char cmdf[9];
  std::snprintf(cmdf, sizeof cmdf, "%08d", id);
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", "58", "1", std::to_string(numero), "1", cmdf});
}

struct Ambiente {
  Ambiente() {
    const auto& pki = TestPki::get();
    dir = scratchDir("envio_mdfe_bench");
    sefaz = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[MDFE]\nUF=MS\nCNPJ=11222333000181\nAmbiente=2\nDiretorioXmlDestinatario=" +
                      (dir / "xml").string() + "\nDiretorioLog=" + (dir / "log").string() +
                      "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                      "\nCaminhoCA=" + pki.ca() + "\n[SVRS_2]\n";
    // The addresses come from the running fake authority, so it has to exist by now. These lines
    // land in the section opened last, SVRS_2, so a setting meant for MDFE may not be appended
    // after it.
    for (const char* s : {"MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento", "MDFeStatusServico"})
      ini += std::string(s) + "=" + sefaz->url(s) + "\n";
    ini_ = (dir / "mdfeConfig.ini").string();
    writeText(ini_, ini);

    conexao = database::NewTestDatabase();
    conexao->CreateUser("faturista", "pw");
    conexao->Login("faturista", "pw");
    conexao->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
                     "'Frigorífico', '11222333000181', 'MS')");
    conexao->Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, 'N')");
    conexao->Execute("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
                     "(11, 'DOURADOS', 'MS', 5003702)");
    for (int id = 1; id <= kManifestos; ++id) {
      db::Params p{{"id", id}};
      // Of the two 50s side by side, the first is the state's IBGE code and the second
      // TOTAL_QUANTIDADE_NFE, a literal that has to follow kDocumentos if that changes.
      conexao->Execute(
          "INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, MODELO_CODIGO_DOCUMENTO, SITUACAO_MDFE, "
          "SITUACAO_FECHAMENTO, FORMA_EMISSAO, DATA_EMISSAO, EMITENTE, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA, TIPO_TRANSPORTADOR, "
          "TIPO_AMBIENTE, TIPO_EMITENTE, MODALIDADE_TRANSPORTE, PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO, "
          "UF_CARREGAMENTO_INICIAL, UF_DESCARREGAMENTO_FINAL, EMITENTE_CNPJ, EMITENTE_IE, EMITENTE_LOGRADOURO, "
          "EMITENTE_NUMERO, EMITENTE_BAIRRO, EMITENTE_CODIGO_MUNICIPIO, EMITENTE_MUNICIPIO, EMITENTE_CEP, "
          "EMITENTE_UF, EMITENTE_UF_CODIGO_IBGE, TOTAL_QUANTIDADE_NFE, TOTAL_UNIDADE_MEDIDA_CARGA, RNTRC, "
          "VEICULO1_CODIGO, VEICULO1_PLACA, VEICULO1_TARA, VEICULO1_TIPO_RODADO, VEICULO1_TIPO_CARROCERIA, "
          "VEICULO1_UF) VALUES (:id, 1, :id, '1', '58', 'D', 'F', 1, "
          "TO_DATE('10/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'FRIGORIFICO', 150000, 12000, 'ETC', 2, 2, 1, "
          "0, '3.00', 'MS', 'MS', '11222333000181', '283456789', 'RUA DAS FLORES', '100', 'CENTRO', 5002704, "
          "'CAMPO GRANDE', '79002000', 'MS', 50, 50, '01', '1234567', 'CV01', 'ABC1D23', 9000, '03', '02', 'MS')",
          p);
      conexao->Execute("INSERT INTO TALVO_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, "
                       "CODIGO_MUNICIPIO, DESCRICAO_MUNICIPIO) VALUES (:id, :id, 5002704, 'CAMPO GRANDE')",
                       p);
      conexao->Execute("INSERT INTO TALVO_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) "
                       "VALUES (:id, :id, 'JOAO DA SILVA', '12345678909')",
                       p);
      for (int d = 1; d <= kDocumentos; ++d) {
        // Document 7 of manifest 3 gets 3007 as both row id and invoice number, so ids stay
        // distinct across manifests while kDocumentos is below 1000. Model 55 in the key marks an
        // NF-e.
        db::Params q{{"k", id * 1000 + d}, {"id", id},
                     {"ch", fiscal::buildAccessKey({"50", "2612", "11222333000181", "55", "1",
                                                    std::to_string(id * 1000 + d), "1", "87654321"})}};
        conexao->Execute("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, "
                         "MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO) VALUES (:k, :id, 3, 11, :ch)",
                         q);
      }
    }
    // ProximoLoteMDFe and MontaTx2MDFe are given no connection, so this global module is what
    // leads them to the test database.
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
  }
  // The module borrows the raw pointer from conexao, so it lets go before the members are
  // destroyed.
  ~Ambiente() { modulo.Database1.DetachHandle(); }

  // The next round's numbers: every manifest back in typing with the key of its new number, listed under key 16.
  void NovaRodada() {
    // rodada goes on counting from one benchmark to the next, as they share one Ambiente. Round 3
    // gives manifest 7 the number 307, and rounds do not overlap while there are at most 100
    // manifests.
    ++rodada;
    conexao->Execute("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 16");
    for (int id = 1; id <= kManifestos; ++id) {
      const int numero = rodada * 100 + id;
      const std::string chave = Chave(id, numero);
      // A key has 44 digits, so index 43 is the last one, the check digit, which also has a column
      // of its own.
      db::Params p{{"id", id}, {"n", numero}, {"ch", chave}, {"dv", chave.substr(43, 1)}};
      // Going back to D matters for the layer benchmark's check too: it counts rows in A, and rows
      // left from the round before would pass for new ones.
      conexao->Execute("UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'D', NUMERO_MDFE = :n, CHAVE_ACESSO = :ch, "
                       "CHAVE_ACESSO_DIGITO = :dv, ARQUIVO_MDFE = NULL WHERE ID_MDFE = :id",
                       p);
      db::Params k{{"id", id}};
      conexao->Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, :id)", k);
    }
  }

  std::filesystem::path dir;
  std::string ini_;
  std::unique_ptr<FakeSefaz> sefaz;
  std::unique_ptr<db::Connection> conexao;
  TDataModule_Library modulo;
  int rodada = 0;
};

Ambiente& Base() {
  static Ambiente a;
  return a;
}

// Clicks "Envia" on the page (every manifest ticked); answers every message with OK.
class Operador : public ui::ModalRunner, public ui::MessageService {
public:
  // Stands in for the user when a form is shown modally. The cast throws std::bad_cast if another
  // kind of form turns up, and mrCancel ends the page after the one click.
  int Run(ui::Form& form) override {
    auto& f = dynamic_cast<TF_eDoc_Frame&>(form);
    f.btnEnvia->Click();
    return ui::mrCancel;
  }
  ui::MessageReply Show(const ui::MessageRequest&) override { return {}; }
};

void BM_EnvioMDFeNativo_Raw(benchmark::State& state) {
  Ambiente& a = Base();
  fiscal::MDFe mdfe;
  mdfe.LoadConfig(a.ini_);
  for (auto _ : state) {
    state.PauseTiming();
    a.NovaRodada();
    const long long lote = ProximoLoteMDFe();
    std::vector<std::string> textos;
    for (int id = 1; id <= kManifestos; ++id) {
      TMDFe m;
      m.id_mdfe = id;
      MontaTx2MDFe(m, lote);
      std::vector<std::string> t{"Formato=tx2"};
      t.insert(t.end(), m.MDFe.begin(), m.MDFe.end());
      textos.push_back(TextoTx2(t));
    }
    state.ResumeTiming();
    for (const std::string& t : textos) {
      // Read from the inside out: text to XML, signature, synchronous send, reply parsed. One
      // manifest goes per request, so a round makes 20 sends. Status 100 is the authority's code
      // for authorised.
      const TRetornoManager r = LeRetornoEnvio(mdfe.EnviarMDFeSincrono(mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(t))));
      if (r.situacao != "100") state.SkipWithError("manifest not authorised");
    }
  }
  state.SetItemsProcessed(state.iterations() * kManifestos);
}
BENCHMARK(BM_EnvioMDFeNativo_Raw)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnvioMDFeNativo_Layer(benchmark::State& state) {
  Ambiente& a = Base();
  auto operador = std::make_shared<Operador>();
  ui::ScopedModalRunner modal(operador);
  ui::ScopedMessageService mensagens(operador);
  ui::Application app;
  for (auto _ : state) {
    state.PauseTiming();
    a.NovaRodada();
    state.ResumeTiming();
    auto* f = ui::Form::Create<TF_eDoc_Nativo>(&app);
    // The configuration must be loaded before gerenciarMDFe, because the sending happens inside
    // that call, when Operador::Run clicks the button.
    f->spdMDFe->LoadConfig(a.ini_);
    f->gerenciarMDFe();
    ui::Free(f);
    ui::Application::ProcessMessages();  // the form and its engine's connections really go
    state.PauseTiming();
    // Checked with the clock stopped. A count below 20 ends the run with an error, so that no time
    // is reported for a round that did less work.
    if (a.conexao->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.MDFE WHERE SITUACAO_MDFE = 'A'").AsInteger() !=
        kManifestos) {
      state.SkipWithError("not every manifest was authorised");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kManifestos);
}
BENCHMARK(BM_EnvioMDFeNativo_Layer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
