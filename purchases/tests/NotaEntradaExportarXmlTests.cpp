// The export of the suppliers' stored XML: which invoices are offered, the refusals, the files
// written unchanged under <base>/<cnpj>/<yyyy-mm>/, and a file already there left alone and counted.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "NotaEntradaFixture.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_ExportarXml.h"

namespace nota_entrada_teste {
namespace {

namespace fs = std::filesystem;

class NotaEntradaExportarXml : public NotaEntradaFixture {
public:
  std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Caixa(const std::string& texto, int resposta = ui::IDOK) {
    ui::testing::ScriptedMessages::Expectation e;
    e.kind = ui::MessageKind::MessageBox;
    e.text = texto;
    e.caption = "Informação";
    e.answer = resposta;
    messages->Expect(e);
  }
};

TEST_F(NotaEntradaExportarXml, WritesTheStoredXmlOfTheTickedInvoices) {
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  const std::string pasta = base.path().toStdString();
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, CAMINHO_BASE) VALUES (1, :c)", {{"c", pasta}});
  const double dezembro = db::EncodeDate(2024, 12, 10);
  const std::string k1 = Chave(701, 1, dezembro), k2 = Chave(702, 1, hoje), k3 = Chave(703, 1, hoje),
                    k4 = Chave(704, 1, hoje);
  Insere({.seq = 1, .numero = 701, .entrada = dezembro, .chave = k1});
  Insere({.seq = 2, .numero = 702, .chave = k2});
  Insere({.seq = 3, .numero = 703, .chave = k3});  // no stored XML: not offered
  Insere({.seq = 4, .numero = 704, .chave = k4});  // received a client's return: not offered
  const std::string xml1 = "<?xml version=\"1.0\"?>\r\n<nfeProc versao=\"4.00\"><NFe>ç</NFe></nfeProc>";
  for (const auto& [k, x] : {std::pair{k1, xml1}, {k2, std::string("<nfeProc>2</nfeProc>")},
                            {k4, std::string("<nfeProc>4</nfeProc>")}})
    Sql("INSERT INTO TALVO_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_XML) VALUES (:k, :x)", {{"k", k}, {"x", x}});
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 4)");

  auto* f = ui::Form::Create<TF_Nota_Entrada_ExportarXml>(app.get());
  f->Abre(1, hoje);
  f->edtDataInicial->SetDate(dezembro - 10);
  f->AbreNotas();
  db::Query& q = f->Q_Nota_Entrada;
  std::string oferta;
  for (q.First(); !q.Eof(); q.Next()) oferta += q.FieldByName("NOTA_ENTRADA").AsString() + ",";
  EXPECT_EQ(oferta, "701,702,");
  EXPECT_EQ(f->lblCaminho->Caption(), pasta);
  // A date typed key by key: the half-typed ones keep the list as it was and say nothing.
  const std::string antes = db::FormatDateTime("dd/mm/yyyy", dezembro - 10);
  for (const std::string& digitada : {std::string("0_/__/____"), std::string("01/1_/____"), antes.substr(0, 8) + "__",
                                      antes})
    f->edtDataInicial->SetText(digitada);
  EXPECT_EQ(messages->Pending(), 0u);
  EXPECT_EQ(q.RecordCount(), 2);

  // Nothing ticked; then every company (no base path) is refused.
  Caixa("Não há notas fiscais selecionadas.");
  f->B_Grava->Click();
  f->btnSelecionarTodos->Click();
  const auto item = [&](const std::string& nome) {
    const auto itens = f->cbEmpresa->Items();
    return static_cast<int>(std::find(itens.begin(), itens.end(), nome) - itens.begin());
  };
  f->cbEmpresa->PickItem(item("<Todas>"));
  ASSERT_EQ(f->cbEmpresa->Text(), "<Todas>");
  f->btnSelecionarTodos->Click();
  Caixa("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais.");
  f->B_Grava->Click();
  EXPECT_EQ(messages->Pending(), 0u);

  // The company again: both written unchanged, each under its entry month, the rows unticked.
  f->cbEmpresa->PickItem(item("(01) Frigorifico Talvo Ltda"));
  f->btnSelecionarTodos->Click();
  f->resize(980, 520);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Nota_Entrada_ExportarXml").empty());
  // The second file exists already: it is left as it was and reported.
  const std::string mes = db::FormatDateTime("yyyy-mm", hoje);
  const fs::path segundo = fs::path(pasta) / "11222333000181" / mes / ("NF" + k2 + ".xml");
  fs::create_directories(segundo.parent_path());
  std::ofstream(segundo) << "já estava";
  Caixa("Deseja exportar o arquivo XML das Notas selecionadas?", ui::IDYES);
  Caixa("Arquivos exportados com sucesso no caminho \"" + pasta + "\"!\r1 arquivo(s) gravado(s); 1 já existia(m) e não "
        "foi(ram) regravado(s).");
  f->B_Grava->Click();
  EXPECT_EQ(messages->Pending(), 0u);
  EXPECT_EQ(Le(fs::path(pasta) / "11222333000181" / "2024-12" / ("NF" + k1 + ".xml")), xml1);
  EXPECT_EQ(Le(segundo), "já estava");
  for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.FieldByName("MARCA").AsFloat(), 0);

  // Inverting ticks what was not; a "No" to the question writes nothing.
  f->btnInverter->Click();
  fs::remove_all(fs::path(pasta) / "11222333000181");
  Caixa("Deseja exportar o arquivo XML das Notas selecionadas?", ui::IDNO);
  f->B_Grava->Click();
  EXPECT_FALSE(fs::exists(fs::path(pasta) / "11222333000181"));
  EXPECT_EQ(messages->Pending(), 0u);
  ui::Free(f);

  // The intake page opens it on the list's company and the day, and frees it after.
  Lista();
  int linhas = -1;
  std::string caminho;
  dialogs->On("TF_Nota_Entrada_ExportarXml", [&](ui::Form& d) {
    auto& e = static_cast<TF_Nota_Entrada_ExportarXml&>(d);
    linhas = e.Q_Nota_Entrada.RecordCount();
    caminho = e.lblCaminho->Caption();
    return ui::mrCancel;
  });
  lista->btnExportarXmlLocal->Click();
  EXPECT_EQ(linhas, 1);  // today's invoice only
  EXPECT_EQ(caminho, pasta);
}

}  // namespace
}  // namespace nota_entrada_teste
