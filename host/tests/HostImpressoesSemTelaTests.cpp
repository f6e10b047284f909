// Every print export of both plug-ins called through talvo-host --headless on
// the demo, each under a time limit: without a screen a print never waits on a
// window nobody sees. Each either writes pages or ends with its message on the
// error output. The exports are dealt to a few shards that run side by side,
// each on one copy of the demo.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "host/Impressao.h"
#include "host/RespostasHeadless.h"
#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShards = 6;
// Far beyond any print's time, even on a loaded machine: what passes it waits.
constexpr int kLimiteSegundos = 150;

class HostImpressoesSemTela : public HostLinhaComando, public ::testing::WithParamInterface<int> {
protected:
  HostImpressoesSemTela() : HostLinhaComando("sem-tela-" + std::to_string(GetParam()), "billingpatch,orderpatch") {}

  struct Resultado {
    int codigo = -1;  // 124: the time limit ended it
    std::string saida;
  };
  Resultado Roda(const std::string& args) {
    const std::string cmd = "cd '" + dir_.string() + "' && env TALVO_ROLE_PASSWORD='" + std::string(kRolePassword) +
                            "' TALVO_PASSWORD='" + kPassword + "' timeout -k 5 " + std::to_string(kLimiteSegundos) +
                            " '" + TALVO_BIN_DIR + "/talvo-host' --headless --db '" + db_ + "' --plugin-dir '" +
                            TALVO_BIN_DIR + "' " + args + " 2>&1 </dev/null";
    Resultado r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.saida.append(buf.data(), n);
    const int status = pclose(p);
    r.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  // What each kind is printed for on the demo: the company and the keys.
  std::pair<int, std::string> Pedido(const host::PrintExport& e) {
    auto c = db::Connection::OpenFile(db_);
    auto um = [&](const char* sql) { return c->QueryValue(sql).AsString(); };
    switch (e.kind) {
      case TipoImpressao::NotaSaidaAvulsaServico: return {16, "2681 2682"};
      case TipoImpressao::NotaAvulsa: return {1, "870013"};
      case TipoImpressao::NotaDevolucao: return {1, "872001"};
      case TipoImpressao::CertificadoSanitario:
      case TipoImpressao::GuiaTransito:
        if (host::StandAloneCertificateExport(e.name))
          return {1, um("SELECT MIN(SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO") + ":1250:50"};
        return {1, um("SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM TALVO_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = 1 AND EXISTS"
                      " (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                      "   AND N.SITUACAO IN ('G', 'I'))")};
      default:
        // The billed load list's invoices of company 1, with their titles.
        return {1, um("SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1"
                      " AND SEQUENCIAL_ROMANEIO > 0 AND SITUACAO IN ('G', 'I')")};
    }
  }
};

}  // namespace

TEST_P(HostImpressoesSemTela, NoPrintExportWaitsWithoutAScreen) {
  const std::vector<host::PrintExport>& todas = host::KnownPrintExports();
  int rodadas = 0;
  for (size_t i = static_cast<size_t>(GetParam()); i < todas.size(); i += kShards) {
    const host::PrintExport& e = todas[i];
    SCOPED_TRACE(e.library + " " + e.name);
    const auto [empresa, chaves] = Pedido(e);
    const fs::path arquivo = dir_ / "paginas.txt";
    fs::remove(arquivo);
    const Resultado r = Roda("--plugins " + e.library + " --company " + std::to_string(empresa) + " --print " + e.name +
                             " " + chaves + " --saida '" + arquivo.string() + "'");
    ++rodadas;
    ASSERT_NE(r.codigo, 124) << e.name << " waited past " << kLimiteSegundos << " s:\n" << r.saida;
    const bool paginas = r.codigo == 0 && fs::exists(arquivo) && fs::file_size(arquivo) > 0;
    const bool mensagem = r.saida.find("talvo-host: ") != std::string::npos;
    EXPECT_TRUE(paginas || mensagem) << e.name << " (saída " << r.codigo << ") neither printed nor said why:\n"
                                     << r.saida;
  }
  EXPECT_GT(rodadas, 0);
}

INSTANTIATE_TEST_SUITE_P(Partes, HostImpressoesSemTela, ::testing::Range(0, kShards));

// The answers a headless print takes are told: an input box takes the next
// --resposta, or its default once they run out; a message goes to the error
// output with the button taken.
TEST(HostRespostasSemTela, InputBoxesTakeTheCommandLineAnswersInOrderThenTheirDefaults) {
  std::ostringstream saida;
  host::RespostasHeadless r({"3,50%", ""}, saida);
  const struct {
    ui::MessageRequest pedido;
    int resultado;
    std::string valor;
    std::string dito;
  } casos[] = {
      {{ui::MessageKind::InputBox, "Condições Especiais", "", ui::mtCustom, ui::mbOKCancel, 0, "5,00%"}, ui::mrOk,
       "3,50%", "Condições Especiais: \"3,50%\" (--resposta 1)"},
      {{ui::MessageKind::InputQuery, "Número", "Informe o número", ui::mtCustom, ui::mbOKCancel, 0, "12"}, ui::mrOk, "",
       "Número: Informe o número: \"\" (--resposta 2)"},
      {{ui::MessageKind::InputBox, "Condições Especiais", "", ui::mtCustom, ui::mbOKCancel, 0, "5,00%"}, ui::mrOk,
       "5,00%", "\"5,00%\" (valor padrão"},
      {{ui::MessageKind::ShowMessage, "", "A nota possui mais itens que o permitido!"}, ui::mrOk, "",
       "mensagem: A nota possui mais itens que o permitido! [OK]"},
      {{ui::MessageKind::MessageDlg, "", "Confirma a impressão?", ui::mtConfirmation, ui::mbYesNo}, ui::mrYes, "",
       "Confirma a impressão? [Sim]"},
      {{ui::MessageKind::MessageDlg, "", "Continuar?", ui::mtWarning, ui::mbOKCancel}, ui::mrOk, "",
       "Continuar? [OK]"},
      {{ui::MessageKind::MessageBox, "Aviso", "Reimprimir?", ui::mtCustom, 0, ui::MB_YESNO | ui::MB_DEFBUTTON2},
       ui::IDNO, "", "Reimprimir? [Não]"},
      {{ui::MessageKind::MessageBox, "Aviso", "Gravar?", ui::mtCustom, 0, ui::MB_OKCANCEL}, ui::IDOK, "",
       "Gravar? [OK]"},
      {{ui::MessageKind::MessageDlg, "", "Atenção!\rInforme o Banco\r\nda Modalidade", ui::mtError, ui::mbOK}, ui::mrOk,
       "", "mensagem: Atenção! Informe o Banco da Modalidade [OK]\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pedido.text + c.pedido.caption);
    saida.str("");
    const ui::MessageReply reply = r.Show(c.pedido);
    EXPECT_EQ(reply.result, c.resultado);
    EXPECT_EQ(reply.value, c.valor);
    EXPECT_NE(saida.str().find(c.dito), std::string::npos) << saida.str();
  }
}

// Without a screen a file dialog is said and cancelled, and the printer dialog lets the run print.
TEST(HostRespostasSemTela, AFileDialogIsCancelledAndSaidThePrinterDialogPrints) {
  std::ostringstream saida;
  ui::SaveDialog salvar;
  salvar.Title = "Exportar dados do grid";
  ui::OpenDialog abrir;
  ui::PrintDialog imprimir;
  EXPECT_FALSE(host::DialogoSemTela(salvar, saida));
  EXPECT_FALSE(host::DialogoSemTela(abrir, saida));
  EXPECT_TRUE(host::DialogoSemTela(imprimir, saida));
  EXPECT_EQ(saida.str(),
            "talvo-host: a janela de arquivo \"Exportar dados do grid\" não pode ser mostrada sem tela [Cancelar]\n"
            "talvo-host: a janela de arquivo não pode ser mostrada sem tela [Cancelar]\n");
}

namespace {
class HostRespostaBralmira : public HostLinhaComando {
protected:
  HostRespostaBralmira() : HostLinhaComando("resposta-bralmira", "billingpatch") {}
};
}  // namespace

// Through the loaded plug-in: the Bralmira duplicate asks its special
// conditions in an input box, which takes the answer of the command line, or
// its default and says so; the run ends without waiting either way.
TEST_F(HostRespostaBralmira, TheSpecialConditionsTakeTheCommandLineAnswerOrTheDefault) {
  const struct {
    const char* args;
    const char* dito;
    const char* taxa;
  } casos[] = {
      {"--resposta 3,50%", "Condições Especiais: \"3,50%\" (--resposta 1)", "3,50% AO MES"},
      {"", "Condições Especiais: \"5,00%\" (valor padrão", "5,00% AO MES"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.args);
    const fs::path arquivo = dir_ / "duplicatas.txt";
    fs::remove(arquivo);
    // invoice 2703 of the Bralmira company, with its one open title
    const Outcome r = Host(std::string("--company 4 --print ex_impressao_duplicata_bralmira 2703 ") + c.args +
                          " --saida '" + arquivo.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find(c.dito), std::string::npos) << r.out;
    const std::string paginas = ReadAll(arquivo);
    EXPECT_NE(paginas.find("1833-1"), std::string::npos) << paginas;
    EXPECT_NE(paginas.find(c.taxa), std::string::npos) << paginas;
  }
  // An answer without a print to take it is refused before anything runs.
  const Outcome r = Host("--resposta 1");
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find("--resposta só vale com --print --headless."), std::string::npos) << r.out;
}
