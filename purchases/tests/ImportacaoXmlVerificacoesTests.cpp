// The save's own checks of an import (the entry CFOP against the operation, the item's warehouse),
// the steps after the rows are written (the received document stored, the average cost, the
// hand-over to the purchase-invoice forms) and "&Importar" running the checks in their order
// without writing anything.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "FormulariosGravados.h"
#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlFormularios.h"

namespace {

using nota_entrada_teste::ImportacaoXmlBase;
using nota_entrada_teste::SemEventos;
using nota_entrada_teste::Poe;
using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;

using nota_entrada_teste::FormulariosGravados;

class ImportacaoXmlVerificacoes : public ImportacaoXmlBase {
public:
  ImportacaoXmlVerificacoes() : ImportacaoXmlBase(&formularios) {}
  double Conta(const std::string& tabela) { return session->QueryValue("SELECT COUNT(*) FROM " + tabela).AsFloat(); }

  // Company 1 in MS; supplier 10 (entity 100) of MS; material 20 kept in warehouse 30 only;
  // category 7 lets carriers of another state serve MS, category 8 does not.
  void Dados() {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorifico Talvo Ltda', 'MS')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
        " (100, 'Embalagens Pantanal', '37370370000137', 1), (101, 'Sem cadastro', '11111111000191', 1),"
        " (102, 'Inativa', '22222222000191', 0)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (10, 100, '37370370000137', 'Embalagens Pantanal', 'MS'), (12, 102, '22222222000191', 'Inativa', 'MS')");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Embalagens', 'M', 1, 1), (31, 'Manutenção', 'M', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 20, 1)");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_EXCECAO_UF_CFOP (SEQUENCIAL_CATEGORIA_ENTRADA, UF) VALUES (7, 'MS')");
  }

  // An import after its load and mapping: one item of material 20 in warehouse 30, CFOP from
  // cfopDe to cfopPara, net value 100.
  std::unique_ptr<ImportacaoXml> Modelo(G g, const std::string& tipo, const std::string& cfopDe,
                                        const std::string& cfopPara) {
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->UfDestinatario = "MS";
    m->UF = "MS";
    m->TipoDocumentoXML = tipo;
    m->nEspecie = tipo == "NFe" ? "NFE" : "CTE";
    m->nNF = "6375";
    m->IdEntidade = 100;
    m->codFornec = m->codFornecNf = m->codigo_fornecedor = 10;
    m->edt_CategoriaEntrada = 8;
    m->ValorTotal = "100.00";
    m->nValotTotalNF = 100;
    const std::string hoje = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
    m->edt_Data = hoje;
    m->edt_DataEmi = hoje;
    db::MemTable& t = m->RxMemoryData;
    const SemEventos sem(t);
    t.Append();
    t.FieldByName("ProdutoDe").SetAsString("CX-30");
    t.FieldByName("ProdutoPara").SetAsString("20");
    t.FieldByName("CfopDe").SetAsString(cfopDe);
    t.FieldByName("CfopPara").SetAsString(cfopPara);
    t.FieldByName("IcmsPara").SetAsString("000");
    t.FieldByName("IpiPara").SetAsString("03");
    t.FieldByName("CofinsPara").SetAsString("50");
    t.FieldByName("UnidadeMaterial").SetAsString("UN");
    t.FieldByName("CodigoAlmoxarifado").SetAsFloat(30);
    t.FieldByName("ProdutoValorLiquido").SetAsFloat(100);
    t.Post();
    m->RxMTitulos.Append();
    m->RxMTitulos.FieldByName("Fornecedor").SetAsFloat(10);
    m->RxMTitulos.FieldByName("NumeroDuplicata").SetAsString("001");
    m->RxMTitulos.FieldByName("Valor").SetAsFloat(100);
    m->RxMTitulos.Post();
    m->Confere = true;
    return m;
  }

  // The text validaCfopEntrada refuses with, without the document number.
  static std::string Recusa(const std::string& cfop, const std::string& uso) {
    return "O CFOP informado " + cfop +
           " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização " + uso +
           "! Por favor, verifique!";
  }

  FormulariosGravados formularios;
};

constexpr const char* kDentro = "Dentro do Estado";
constexpr const char* kFora = "Fora do Estado";
constexpr const char* kExportacao = "em Exportação";

TEST_F(ImportacaoXmlVerificacoes, TheEntryCfopMustSuitTheOperation) {
  const struct {
    const char* caso;
    G g;
    const char* tipo;
    const char* cfopDe;
    const char* cfopPara;
    const char* uf;          // the issuer's state (the company's is MS)
    int interestadual;       // the category allows carriers of another state
    double categoria;        // 7 has an exception row for MS, 8 none
    const char* uso;         // the refusal's ending; nullptr: passes
  } casos[] = {
      {"5102 with an out-of-state entry", G::V3, "NFe", "5102", "2102", "MS", 0, 8, kDentro},
      {"5102 with an in-state entry", G::V3, "NFe", "5102", "1102", "MS", 0, 8, nullptr},
      {"6102 with an in-state entry", G::V3, "NFe", "6102", "1102", "SP", 0, 8, kFora},
      {"6102 with an out-of-state entry", G::V3, "NFe", "6102", "2102", "SP", 0, 8, nullptr},
      {"7101 with an in-state entry", G::V3, "NFe", "7101", "1101", "MS", 0, 8, kExportacao},
      {"7101 with an import entry", G::V3, "NFe", "7101", "3101", "MS", 0, 8, nullptr},
      {"a supplier CFOP beginning with 1 passes anything", G::V3, "NFe", "1102", "2102", "MS", 0, 8, nullptr},
      {"a supplier CFOP beginning with 2 passes anything", G::V3, "NFe", "2102", "1102", "SP", 0, 8, nullptr},
      {"a supplier CFOP beginning with 3 passes anything", G::V3, "NFe", "3101", "5102", "MS", 0, 8, nullptr},
      {"leading zeros and blanks are read as a number", G::V3, "NFe", " 05102", "2102", "MS", 0, 8, kDentro},
      {"an empty entry CFOP does not suit a 5102", G::V3, "NFe", "5102", "", "MS", 0, 8, kDentro},
      {"a CT-e of another state with an in-state entry", G::V3, "CTe", "6353", "1353", "SP", 0, 7, kFora},
      {"... the category allows it but has no exception row", G::V3, "CTe", "6353", "1353", "SP", 1, 8, kFora},
      {"... the category allows it and the exception row exists", G::V3, "CTe", "6353", "1353", "SP", 1, 7, nullptr},
      {"... an exception row without the category's permission", G::V3, "CTe", "6353", "1353", "SP", 0, 7, kFora},
      {"a CT-e of the company's state with an out-of-state entry", G::V3, "CTe", "5353", "2353", "MS", 0, 8, kDentro},
      {"a CT-e of the 4.00 screen ignores its own CFOP", G::V3, "CTe", "5353", "2353", "SP", 0, 8, nullptr},
      {"the 3.10 screen tests a CT-e by its own CFOP", G::V2, "CTe", "5353", "2353", "SP", 0, 8, kDentro},
      {"... which lets an in-state entry through from another state", G::V2, "CTe", "5353", "1353", "SP", 0, 8,
       nullptr},
      {"... and a 6353 asks for an out-of-state entry", G::V2, "CTe", "6353", "1353", "MS", 1, 7, kFora},
      {"the 3.10 screen's NF-e 7101", G::V2, "NFe", "7101", "2101", "MS", 0, 8, kExportacao},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo(c.g, c.tipo, c.cfopDe, c.cfopPara);
    m->UF = c.uf;
    m->vPermiteTrasporteInterestadual = c.interestadual;
    m->edt_CategoriaEntrada = c.categoria;
    m->RxMemoryData.First();
    if (!c.uso) {
      EXPECT_NO_THROW(m->validaCfopEntrada());
    } else if (c.g == G::V3) {
      try {
        m->validaCfopEntrada();
        ADD_FAILURE() << "passed";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "6375 - " + Recusa(c.cfopPara, c.uso));
      }
    } else {
      // The 3.10 screen shows its warning without the document number and stops silently.
      messages->ExpectDlg(Recusa(c.cfopPara, c.uso), ui::mtWarning, ui::mbOK);
      EXPECT_THROW(m->validaCfopEntrada(), ui::EAbort);
    }
    messages->VerifyDone();
  }
}

TEST_F(ImportacaoXmlVerificacoes, TheWarehouseMustKeepTheMaterial) {
  const std::string texto =
      "ATENÇÃO: O almoxarifado 31 não está permitido para o material/produto 20!\r\n"
      "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.";
  for (G g : {G::V3, G::V2}) {
    auto m = Modelo(g, "NFe", "5102", "1102");
    EXPECT_TRUE(m->verificaAlmoxarifadoMaterial(30, 20));
    messages->ExpectDlg(texto, ui::mtInformation, ui::mbOK);
    EXPECT_FALSE(m->verificaAlmoxarifadoMaterial(31, 20));
    messages->VerifyDone();
  }
  // Unattended, the 4.00 screen raises the same text to the screen driving the import; the
  // 3.10 screen still shows it.
  auto v3 = Modelo(G::V3, "CTe", "5353", "1353");
  auto v2 = Modelo(G::V2, "CTe", "5353", "1353");
  compras::ContextoImportacaoAutomatica automatica;  // after the screens: creating one ends the flag
  try {
    v3->verificaAlmoxarifadoMaterial(31, 20);
    ADD_FAILURE() << "passed";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), texto);
  }
  messages->ExpectDlg(texto, ui::mtInformation, ui::mbOK);
  EXPECT_FALSE(v2->verificaAlmoxarifadoMaterial(31, 20));
}

// The received document is stored byte for byte, whatever its size, within the save's transaction.
TEST_F(ImportacaoXmlVerificacoes, TheReceivedDocumentIsStoredWhole) {
  // What a parser would not give back: the declaration in single quotes, CR LF line ends, tabs,
  // a comment, character references, an empty element written open and closed, accents.
  std::string xml = "<?xml version='1.0' encoding='UTF-8'?>\r\n<!-- recebido do fornecedor -->\r\n"
                    "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n";
  for (int i = 1; xml.size() < 120 * 1024; ++i)
    xml += "\t<det nItem='" + std::to_string(i) + "'><prod><xProd>CAIXA DE PAPEL&#195;O &amp; FITA a\xc3\xa7\xc3\xba" "car</xProd>"
           "<infAdProd></infAdProd>  </prod></det>\r\n";
  xml += "</nfeProc>\r\n";
  ASSERT_GE(xml.size(), 120u * 1024);

  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "4.00" : "3.10");
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA");
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (6375, 1), (6376, 1)");
    auto m = Modelo(g, "NFe", "5102", "1102");
    m->XmlRecebido = xml;

    session->StartTransaction();
    m->gravaArquivoXML(6375);
    EXPECT_TRUE(session->InTransaction());  // it commits nothing
    session->Rollback();
    EXPECT_TRUE(session->QueryValue("SELECT ARQUIVO_XML FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6375")
                    .IsNull());

    session->StartTransaction();
    m->gravaArquivoXML(6375);
    session->Commit();
    const db::Value guardado =
        session->QueryValue("SELECT ARQUIVO_XML FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6375");
    ASSERT_FALSE(guardado.IsNull());
    EXPECT_EQ(guardado.AsString().size(), xml.size());
    EXPECT_TRUE(guardado.AsString() == xml);
    // The other invoice keeps nothing.
    EXPECT_TRUE(session->QueryValue("SELECT ARQUIVO_XML FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6376")
                    .IsNull());
  }
}

TEST_F(ImportacaoXmlVerificacoes, TheAverageCostIsRefreshedByTheItemForm) {
  const struct {
    const char* caso;
    G g;
    bool gera;
    bool telaChamada;
    int itens;
    std::vector<std::string> chamadas;
    bool lista = true;
  } casos[] = {
      {"no credited tax: nothing", G::V2, false, true, 2, {}},
      {"the 3.10 screen called from the list", G::V2, true, true, 2,
       {"MostraListaEmpresaAtual", "AbreItensNota 6375", "RecalculaCustoMedioItens"}},
      {"the 3.10 screen opened elsewhere", G::V2, true, false, 2, {"AbreItensNota 6375", "RecalculaCustoMedioItens"}},
      {"an invoice without items", G::V2, true, false, 0, {"AbreItensNota 6375"}},
      {"the 4.00 screen leaves the list alone", G::V3, true, true, 1, {"AbreItensNota 6375", "RecalculaCustoMedioItens"}},
      // The items' post writes the header the list is on: the saved invoice, never the list's current one.
      {"the legacy screen puts the list on the saved invoice", G::V1, true, true, 2,
       {"PosicionaLista 6375", "AbreItensNota 6375", "RecalculaCustoMedioItens"}},
      {"the legacy screen without the list", G::V1, true, false, 1, {"AbreItensNota 6375", "RecalculaCustoMedioItens"},
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    formularios.chamadas.clear();
    formularios.telaChamada = c.telaChamada;
    formularios.lista = c.lista;
    formularios.itens = c.itens;
    // The legacy item table has another shape; the step reads nothing of it.
    auto m = c.g == G::V1 ? std::make_unique<ImportacaoXml>(G::V1, module_.Database1) : Modelo(c.g, "NFe", "5102", "1102");
    m->geraCustoMedio = c.gera;
    m->atualizaDadosCustoMedioUnitario(6375);
    EXPECT_EQ(formularios.chamadas, c.chamadas);
  }
  // Without purchase-invoice forms there is nothing to refresh.
  compras::FormulariosNotaEntradaImportacao() = nullptr;
  auto m = Modelo(G::V2, "NFe", "5102", "1102");
  m->geraCustoMedio = true;
  EXPECT_NO_THROW(m->atualizaDadosCustoMedioUnitario(6375));
}

// The hand-over positions the forms on the new invoice and leaves the save's transaction open:
// when the save rolls back, nothing of the invoice is left.
TEST_F(ImportacaoXmlVerificacoes, TheHandOverCommitsNothing) {
  auto m = Modelo(G::V2, "NFe", "5102", "1102");
  session->StartTransaction();
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (6377, 1)");
  m->abreNotaImportada(6377);
  EXPECT_TRUE(session->InTransaction());
  session->Rollback();
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), 0);
  EXPECT_EQ(formularios.chamadas,
            (std::vector<std::string>{"PosicionaLista 6377", "AbreItensNota 6377", "MarcaNotaImportada 6377"}));

  formularios.chamadas.clear();
  formularios.lista = false;
  m->abreNotaImportada(6377);
  EXPECT_EQ(formularios.chamadas, (std::vector<std::string>{"AbreItensNota 6377", "MarcaNotaImportada 6377"}));
}

// "&Importar" on the 4.00 screen: per item the unit, the warehouse and the CFOP, in that order;
// each refusal stops before anything is written; a passing run clears the learned-parameter guard.
TEST_F(ImportacaoXmlVerificacoes, TheFourHundredSaveChecksEachItemInOrder) {
  auto m = Modelo(G::V3, "NFe", "5102", "2102");
  Poe(*m, "UnidadeMaterial", "XX");
  Poe(*m, "CodigoAlmoxarifado", "31");

  EXPECT_THROW(
      {
        try {
          m->VerificaGravacao();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Unidade de Medida informada não existe! Por Favor verifique!");
          throw;
        }
      },
      std::runtime_error);
  Poe(*m, "UnidadeMaterial", "UN");

  messages->ExpectDlg(
      "ATENÇÃO: O almoxarifado 31 não está permitido para o material/produto 20!\r\n"
      "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.",
      ui::mtInformation, ui::mbOK);
  EXPECT_THROW(m->VerificaGravacao(), ui::EAbort);
  messages->VerifyDone();
  Poe(*m, "CodigoAlmoxarifado", "30");

  try {
    m->VerificaGravacao();
    ADD_FAILURE() << "passed";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), "6375 - " + Recusa("2102", kDentro));
  }
  Poe(*m, "CfopPara", "1102");

  m->ParametroCteGravado = true;  // left by an earlier attempt
  m->edt_CategoriaEntrada = 8;
  EXPECT_NO_THROW(m->VerificaGravacao());
  EXPECT_FALSE(m->ParametroCteGravado);
  EXPECT_EQ(m->FSeqCategoriaEntrada.AsFloat(), 8);
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), 0);
  EXPECT_EQ(Conta("TALVO_MAT.ITEM_ENTRADA"), 0);
}

// "&Importar" on the 3.10 screen: dates and category, then the PARA fields and the CFOP of each
// row not grouped, then the entity's role and whether it is active, then the warehouses. Each
// refusal names the document and stops silently; nothing is written.
TEST_F(ImportacaoXmlVerificacoes, TheThreeTenSaveChecksInOrder) {
  const std::string amanha = db::FormatDateTime("dd/mm/yyyy", db::NowLocal() + 1);
  const char* const kInformacao = ".:: Informação ::.";
  const struct {
    const char* caso;
    std::function<void(ImportacaoXml&)> prepara;
    std::string texto;
    const char* titulo;  // nullptr: a dialog
    ui::MsgDlgType tipo;
  } casos[] = {
      {"no entry date", [](ImportacaoXml& m) { m.edt_Data = "  /  /    "; },
       "6375 - Operação não realizada! Data Entrada deve ser informada", kInformacao, ui::mtInformation},
      {"an entry date of tomorrow", [&](ImportacaoXml& m) { m.edt_Data = amanha; },
       "6375 - Operação não realizada! Data Entrada não pode ser superior a data atual.", kInformacao,
       ui::mtInformation},
      {"no emission date", [](ImportacaoXml& m) { m.edt_DataEmi = "//"; },
       "6375 - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.",
       kInformacao, ui::mtInformation},
      {"no category", [](ImportacaoXml& m) { m.edt_CategoriaEntrada = 0; },
       "6375 - Operação não realizada! Categoria de Entrada deve ser informada.", kInformacao, ui::mtInformation},
      {"no material", [](ImportacaoXml& m) { Poe(m, "ProdutoPara", ""); },
       "6375 - Existe campo Para do produto que deve ser informado.", "informação", ui::mtInformation},
      {"no IPI situation", [](ImportacaoXml& m) { Poe(m, "IpiPara", ""); },
       "6375 - Existe campo Para do IPI que deve ser informado.", "Informação", ui::mtInformation},
      {"no PIS/COFINS situation", [](ImportacaoXml& m) { Poe(m, "CofinsPara", ""); },
       "6375 - Existe campo Para do Pis/Cofins que deve ser informado.", "Informação", ui::mtInformation},
      {"an entry CFOP that does not suit", [](ImportacaoXml& m) { Poe(m, "CfopPara", "2102"); },
       Recusa("2102", kDentro), nullptr, ui::mtWarning},
      {"a CFOP of three digits", [](ImportacaoXml& m) { Poe(m, "CfopPara", "110"); },
       "6375 - O Campo CFOP Para 110 não pode ser menor que 4 dígitos.", nullptr, ui::mtWarning},
      {"an entity that is no supplier", [](ImportacaoXml& m) { m.IdEntidade = 101; },
       "6375 - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.", "Informação",
       ui::mtInformation},
      {"a return category and an entity that is a supplier only",
       [](ImportacaoXml& m) {
         m.q_CategoriaEntrada.SQL().SetText("SELECT 1 DEVOLUCAO FROM DUAL");
         m.q_CategoriaEntrada.Open();
       },
       "6375 - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.", "Informação",
       ui::mtInformation},
      {"an inactive supplier", [](ImportacaoXml& m) { m.IdEntidade = 102; },
       "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", nullptr,
       ui::mtError},
      {"a warehouse without the material", [](ImportacaoXml& m) { Poe(m, "CodigoAlmoxarifado", "31"); },
       "ATENÇÃO: O almoxarifado 31 não está permitido para o material/produto 20!\r\n"
       "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.",
       nullptr, ui::mtInformation},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo(G::V2, "NFe", "5102", "1102");
    c.prepara(*m);
    if (c.titulo)
      messages->ExpectBox(c.texto, c.titulo);
    else
      messages->ExpectDlg(c.texto, c.tipo, ui::mbOK);
    EXPECT_THROW(m->VerificaGravacao(), ui::EAbort);
    messages->VerifyDone();
  }

  // A grouped row is not tested; the supplier found is kept for the header.
  auto m = Modelo(G::V2, "NFe", "5102", "1102");
  const SemEventos sem(m->RxMemoryData);
  m->RxMemoryData.Append();
  m->RxMemoryData.FieldByName("AgruparMaterial").SetAsString("True");
  m->RxMemoryData.Post();
  m->codFornec = m->codigo_fornecedor = 0;
  m->geraCustoMedio = true;
  EXPECT_NO_THROW(m->VerificaGravacao());
  EXPECT_EQ(m->codFornec, 10);
  EXPECT_EQ(m->codigo_fornecedor, 10);
  EXPECT_FALSE(m->geraCustoMedio);
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), 0);
}

}  // namespace

namespace {

// The 4.00 save's checks across the import's parts, in their order: the category's links before
// the items, the items before the cost distribution's sum, that before the titles' sum; each refusal
// leaves nothing written.
TEST_F(ImportacaoXmlVerificacoes, TheFourHundredSaveAsksTheLinksThenTheItemsThenTheSums) {
  auto m = Modelo(G::V3, "NFe", "5102", "1102");
  m->solicita_boletim_ocorrencia = 1;  // the category asks for an occurrence report
  Poe(*m, "UnidadeMaterial", "XX");
  {
    const SemEventos sem(m->RxMemoryData);
    m->RxMemoryData.First();
    m->RxMemoryData.Edit();
    m->RxMemoryData.FieldByName("AplicacaoDireta").SetAsInteger(1);
    m->RxMemoryData.Post();
  }

  messages->ExpectBox("Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria "
                      "Informada é Obrigatório.",
                      ".:: Informação ::.");
  EXPECT_THROW(m->VerificaGravacao(), ui::EAbort);
  messages->VerifyDone();
  m->solicita_boletim_ocorrencia = 0;

  EXPECT_THROW(m->VerificaGravacao(), std::runtime_error);  // the unit
  Poe(*m, "UnidadeMaterial", "UN");

  // The direct-application item's 100,00 has no cost rows.
  try {
    m->VerificaGravacao();
    ADD_FAILURE() << "passed";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("não confere com os itens da nota. Item:20"), std::string::npos) << e.what();
  }

  // Spread in full; then the titles' 99,99 against the total of 100,00.
  m->RxMDistribuicaoCusto.Append();
  m->RxMDistribuicaoCusto.FieldByName("ProdutoPara").SetAsString("20");
  m->RxMDistribuicaoCusto.FieldByName("Valor").SetAsFloat(100);
  m->RxMDistribuicaoCusto.Post();
  m->RxMTitulos.First();
  m->RxMTitulos.Edit();
  m->RxMTitulos.FieldByName("Valor").SetAsFloat(99.99);
  m->RxMTitulos.Post();
  messages->ExpectBox("Valor dos Títulos não confere com os itens da nota.",
                      ".:: Informação ::.");
  EXPECT_THROW(m->VerificaGravacao(), ui::EAbort);
  messages->VerifyDone();

  m->RxMTitulos.Edit();
  m->RxMTitulos.FieldByName("Valor").SetAsFloat(100);
  m->RxMTitulos.Post();
  EXPECT_NO_THROW(m->VerificaGravacao());
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), 0);
  EXPECT_EQ(Conta("TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"), 0);
}

}  // namespace
