// The header form's related documents: each kind of row stored with its letter and read back with
// its text, the refusals of the save step (the invoice itself, twice, cancelled, denied), a master
// load list bringing in its children's invoices, the producer invoice's key against the property's
// CNPJ, the apportionment ceiling, and a refused save taking back what the load list inserted.
#include <gtest/gtest.h>

#include <set>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

namespace nota_entrada_teste {
namespace {

using TDlg = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
const char* const kDialogo = "TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo";

class NotaEntradaDocumentosRelacionados : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // Invoice 1 is the one on the form; 2 of supplier 10, 3 cancelled, 4 denied, 5 a client's return,
    // 6 and 7 the same number, series and species of two suppliers.
    Insere({.seq = 1, .numero = 1001, .chave = Chave(1001, 1, hoje)});
    Insere({.seq = 2, .numero = 2002, .chave = Chave(2002, 1, hoje)});
    Insere({.seq = 3, .numero = 3003, .situacao = "C"});
    Insere({.seq = 4, .numero = 4004, .situacao = "R"});
    Insere({.seq = 5, .numero = 5005});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 5");
    Insere({.seq = 6, .numero = 6006});
    Insere({.seq = 7, .numero = 6006, .fornecedor = 11});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 1000 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1, PERMITIR_DIGITACAO_MANUAL = '1'"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    // The supplier's entity carries load list 500 (the master of 501, a transshipment, and of 502).
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL) VALUES"
        " (1, 100, 'Transportes Boa Vista')");
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, SEQUENCIAL_TRANSPORTADORA,"
        " TRANSBORDO_CARGA, DATA, PLACA_VEICULO, UF_PLACA) VALUES (500, NULL, 1, 0, :d, 'ABC1D23', 'MS'),"
        " (501, 500, 1, 1, :d, 'ABC1D23', 'MS'), (502, 500, 1, 0, :d, 'ABC1D23', 'MS'), (503, NULL, NULL, 0, :d, 'XYZ', 'SP')",
        {db::Param{"d", db::Value(hoje), true}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, DATA_EMISSAO,"
        " CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SITUACAO, VALOR_TOTAL) VALUES"
        " (9001, 1, 71, '1', 'NFE', :d, 20, 500, 'F', 300), (9002, 1, 72, '1', 'NFE', :d, 20, 501, 'F', 200),"
        " (9003, 1, 73, '1', 'NFE', :d, 20, 502, 'F', 100), (9004, 1, 74, '1', 'NFE', :d, 20, 500, 'C', 50),"
        " (9005, 1, 75, '1', 'NFE', :d, 20, 500, 'R', 50), (9006, 1, 76, '1', 'NFE', :d, 23, 503, 'F', 10)",
        {db::Param{"d", db::Value(hoje), true}});
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (23, 101, '60746948000112', 'Outro Cliente', 'SP')");
    // A cattle purchase paid with freight: its producer invoice and its receipt.
    Sql("INSERT INTO TALVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, TIPO_FRETE) VALUES (1, 100, 'C')");
    Sql("INSERT INTO TALVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, DATA_EMISSAO, VALOR_FRETE)"
        " VALUES (1, 1, :d, 150)",
        {db::Param{"d", db::Value(hoje), true}});
    Sql("INSERT INTO TALVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE,"
        " NUMERO_NOTA, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) VALUES (1, 1, 100, 77, '1', 'NFP', :d, 5000)",
        {db::Param{"d", db::Value(hoje), true}});
    // Entity 100 is a rancher (code 10) with its farm in MS, CNPJ of the supplier's.
    Sql("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = 10 WHERE ID_ENTIDADE = 100");
    Sql("INSERT INTO TALVO_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (5, 5, 'Pecuarista')");
    Sql("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
        " VALUES (1, 100, 5)");
    Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, UF, CNPJ) VALUES"
        " (1, 100, 'Fazenda Boa Vista', 'MS', '04.252.011/0001-10'), (2, 101, 'Fazenda de outro', 'SP', NULL)");
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, ID_EMITENTE, DATA_EMISSAO,"
        " VALOR_PRESTACAO_SERVICO_TOTAL, CHAVE_ACESSO) VALUES (1, 1, '1', 555, 'A', 100, :d, 420, :k)",
        {db::Param{"d", db::Value(hoje), true}, {"k", db::Value(Chave(555, 1, hoje))}});
  }

  void Abre() {
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  db::DataSet& L() { return D().q_DocumentosRelacionados; }
  // What the clerk types into a field of the dialog, with its enter and exit.
  static void Digita(TDlg& f, ui::DBEdit* e, const char* campo, const db::Value& v) {
    if (e->OnEnter) e->OnEnter(e);
    f.MainTable->FieldByName(campo).SetValue(v);
    e->Refresh();
    if (e->OnExit) e->OnExit(e);
  }
  // One add through the dialog: preenche fills it; with a refusal its message is expected and the
  // row left unsaved.
  void Adiciona(std::function<void(TDlg&)> preenche, const char* recusa = nullptr, const char* foto = nullptr) {
    dialogs->On(kDialogo, [=, this](ui::Form& form) {
      auto& f = static_cast<TDlg&>(form);
      EXPECT_EQ(f.Caption(), "Detalhes Documentos Relacionados");
      preenche(f);
      if (foto) {
        f.resize(660, 330);
        ui::Application::ProcessMessages();
        EXPECT_FALSE(ui::SaveReviewShot(&f, foto).empty());
      }
      if (recusa) {
        Espera(recusa);
        EXPECT_THROW(f.B_GravaClickDoc(f.B_Grava), ui::EAbort);
        f.MainTable->Cancel();
        return ui::mrCancel;
      }
      f.B_GravaClickDoc(f.B_Grava);
      return ui::mrOk;
    });
    D().b_addDocumentosRelacionadosClick(D().b_addDocumentosRelacionados);
    dialogs->Remove(kDialogo);
  }
  void Tipo(const char* tipo) { C("TIPO_DOCUMENTOS_RELACIONADOS").SetAsString(tipo); }
  int64_t Linhas(const std::string& onde = "1 = 1") {
    return Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND " + onde);
  }
  std::string Letra(const std::string& onde) {
    const db::Value v =
        Valor("SELECT MIN(TIPO) FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND " + onde);
    return v.IsNull() ? "" : v.AsString();
  }
  void Importada() {
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, MODELO,"
        " SERIE, NUMERO_DOCUMENTO, CHAVE_ACESSO) VALUES (90, 1, 'I', '55', '2', 8888, :k)",
        {{"k", db::Value(std::string(44, '9'))}});
  }
};

// Each kind's page stores its letter and the tab reads it back with its text; the import's
// reference that found nothing reads "Inconsistência" and cannot be changed, only deleted.
TEST_F(NotaEntradaDocumentosRelacionados, EachKindIsStoredWithItsLetterAndReadBack) {
  Importada();
  // Invoice 2 delivered two purchase orders: their freight shows beside it.
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, FRETE) VALUES"
      " (1, 1, 10, 35.5), (2, 1, 10, 14.5)");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (1, 1, 2), (2, 2, 2), (3, 2, 2)");
  Abre();
  ASSERT_EQ(L().RecordCount(), 1);
  EXPECT_EQ(L().FieldByName("TIPO").AsString(), "Inconsistência");
  EXPECT_EQ(L().FieldByName("DESCRICAO_FORNECEDOR").AsString(), "nfe não encontrada");
  EXPECT_FALSE(D().dbcomboTipo->Enabled()) << "the kind is fixed once the invoice has rows";
  Espera("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no sistema após a "
         "importação!Por favor, exclua e lance-o novamente!");
  D().B_modificaRefClick(D().B_modificaRef);
  EXPECT_EQ(dialogs->Count(kDialogo), 0);
  Espera("Confirma exclusão do registro?", ui::mrYes);
  D().b_delDocumentosRelacionadosClick(D().b_delDocumentosRelacionados);
  EXPECT_EQ(Linhas(), 0);
  EXPECT_TRUE(D().dbcomboTipo->Enabled());

  struct Caso {
    const char* tipo;
    std::function<void(TDlg&)> preenche;
    const char* letra;
    const char* texto;
    const char* foto;
  } const casos[] = {
      {"NE",
       [](TDlg& f) {
         EXPECT_TRUE(f.ts_nota_entrada->TabVisible());
         EXPECT_FALSE(f.ts_nota_saida->TabVisible());
         // The CNPJ as the register's mask writes it finds the party stored as digits.
         Digita(f, f.edt_fornecedor_ne, "CODIGO_FORNECEDOR", db::Value("04.252.011/0001-10"));
         EXPECT_EQ(f.MainTable->FieldByName("CLIENTE_FORNECEDOR").AsString(), "Agropecuária Boa Vista");
         Digita(f, f.edt_fornecedor_ne, "CODIGO_FORNECEDOR", db::Value("04252011000110"));
         EXPECT_EQ(f.MainTable->FieldByName("CLIENTE_FORNECEDOR").AsString(), "Agropecuária Boa Vista");
         Digita(f, f.edt_numero_nota_ne, "NUMERO_DOCUMENTO", db::Value(2002));
         EXPECT_EQ(f.nota_entrada_relacionada.AsInteger(), 2);
         EXPECT_EQ(f.MainTable->FieldByName("SERIE").AsString(), "1");
       },
       "E", "Entrada", "TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo-nota-entrada"},
      {"NS",
       [](TDlg& f) {
         EXPECT_TRUE(f.ts_nota_saida->TabVisible());
         Digita(f, f.edt_numero_nota_ns, "NUMERO_DOCUMENTO", db::Value(71));
         EXPECT_EQ(f.nota_saida_relacionada.AsInteger(), 9001);
         EXPECT_EQ(f.MainTable->FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 500);
       },
       "S", "Saída", "TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo-nota-saida"},
      {"RG",
       [](TDlg& f) {
         Digita(f, f.edt_fornecedor_rg, "CODIGO_FORNECEDOR", db::Value());
         EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_FORNECEDOR").AsString(), "<Todos>");
         Digita(f, f.edt_nota_rg, "ID_NOTA_FISCAL_PRODUTOR", db::Value(1));
         EXPECT_EQ(f.MainTable->FieldByName("ID_RECEBIMENTO_GADO").AsInteger(), 1);
         EXPECT_EQ(f.MainTable->FieldByName("VALOR_FRETE").AsFloat(), 150);
       },
       "R", "Recebimento", "TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo-recebimento-gado"},
      {"NP",
       [](TDlg& f) {
         EXPECT_TRUE(f.TabNP->TabVisible());
         auto& l = *f.MainTable;
         EXPECT_EQ(l.FieldByName("ESPECIE").AsString(), "NFP");
         EXPECT_EQ(l.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").AsString(), "4");
         Digita(f, f.edt_pecuarista_np, "CODIGO_ENTIDADE", db::Value(10));
         EXPECT_EQ(l.FieldByName("NP_ID_PROPRIEDADE_RURAL").AsInteger(), 1);
         EXPECT_EQ(l.FieldByName("DESC_PROPRIEDADE_RURAL").AsString(), "Fazenda Boa Vista");
         l.FieldByName("NUMERO_DOCUMENTO").SetAsFloat(4321);
         l.FieldByName("SERIE").SetAsString("2");
         f.edt_numero_np->Refresh();
         f.edt_serie_np->Refresh();
       },
       "P", "Nota Fiscal Produtor", "TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo-nota-produtor"},
      {"CT",
       [](TDlg& f) {
         EXPECT_TRUE(f.TabCTe->TabVisible());
         Digita(f, f.edt_cte, "ID_CTE", db::Value(1));
         EXPECT_EQ(f.MainTable->FieldByName("NUMERO_DOCUMENTO").AsInteger(), 555);
       },
       "C", "CT-e", "TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo-cte"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.tipo);
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS");
    D().AbreDocumentosRelacionados();
    Tipo(k.tipo);
    D().dbcomboTipo->Refresh();
    D().dbcomboTipoCloseUp(D().dbcomboTipo);
    Adiciona(k.preenche, nullptr, k.foto);
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Letra("1 = 1"), k.letra);
    ASSERT_EQ(L().RecordCount(), 1);
    EXPECT_EQ(L().FieldByName("TIPO").AsString(), k.texto);
    EXPECT_FALSE(D().dbcomboTipo->Enabled());
    if (std::string(k.tipo) == "NE") { EXPECT_EQ(L().FieldByName("VALOR_FRETE").AsFloat(), 50) << "each order once"; }
    if (std::string(k.tipo) == "RG") { EXPECT_EQ(L().FieldByName("VALOR_FRETE").DisplayText(), "150,00"); }
  }
  // The CT-e shows its service's value; the tab shows for a category that relates documents.
  EXPECT_EQ(L().FieldByName("VALOR_TOTAL").AsFloat(), 420);
  EXPECT_TRUE(D().tsDocumentosRelacionados->TabVisible());
  D().resize(1100, 720);
  D().PageControl1->SetActivePage(D().tsDocumentosRelacionados);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-documentos-relacionados").empty());
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The invoice itself, an invoice already related, a cancelled or denied one and an ambiguous number
// are refused with their message, and nothing is stored.
TEST_F(NotaEntradaDocumentosRelacionados, TheSaveStepRefusesWhatCannotBeRelated) {
  Abre();
  Tipo("NE");
  Adiciona([](TDlg& f) {
    Digita(f, f.edt_fornecedor_ne, "CODIGO_FORNECEDOR", db::Value("04252011000110"));
    Digita(f, f.edt_numero_nota_ne, "NUMERO_DOCUMENTO", db::Value(2002));
  });
  ASSERT_EQ(Linhas(), 1);
  struct Caso {
    int numero;
    const char* especie;  // the row's species (the series is '1')
    const char* mensagem;
  } const casos[] = {
      {1001, "NFE", "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!"},
      {2002, "NFE", "Documento já relacionado!"},
      {3003, "NFE", "Operação não permitida! Nota Fiscal Cancelada ou Denegada!"},
      {4004, "NFE", "Operação não permitida! Nota Fiscal Cancelada ou Denegada!"},
      {6006, "NFE",
       "Existe mais de uma nota de entrada cadastrada com os parametros informados. \n"
       "Por favor, localize a nota desejada pelo botão de pesquisa!"},
      {6006, "NFP", "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
      {0, "NFE", "Operação não permitida! Uma nota de entrada deve ser informada!"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.mensagem);
    // Typed without the party: the exit finds nothing, the save step searches every party.
    Adiciona(
        [&k](TDlg& f) {
          auto& l = *f.MainTable;
          if (k.numero) Digita(f, f.edt_numero_nota_ne, "NUMERO_DOCUMENTO", db::Value(k.numero));
          EXPECT_TRUE(f.nota_entrada_relacionada.IsNull());
          l.FieldByName("SERIE").SetAsString("1");
          l.FieldByName("ESPECIE").SetAsString(k.especie);
        },
        k.mensagem);
    EXPECT_EQ(Linhas(), 1);
  }
  // Outgoing: a cancelled invoice typed by hand is found and refused.
  Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS");
  D().AbreDocumentosRelacionados();
  Tipo("NS");
  Adiciona([](TDlg& f) { f.MainTable->FieldByName("NUMERO_DOCUMENTO").SetAsFloat(74); f.edt_numero_nota_ns->Refresh(); },
           "Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
  Adiciona([](TDlg&) {}, "Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!");
  EXPECT_EQ(Linhas(), 0);
  // A CT-e or a cattle receipt's page left without its document stores nothing the tab could read.
  Tipo("CT");
  Adiciona([](TDlg&) {}, "Operação não permitida! CTe não informado!");
  Adiciona([](TDlg& f) { Digita(f, f.edt_cte, "ID_CTE", db::Value(99)); },
           "Operação não permitida! O CTe informado não foi localizado para esta nota!");
  Tipo("RG");
  Adiciona([](TDlg& f) { Digita(f, f.edt_fornecedor_rg, "CODIGO_FORNECEDOR", db::Value(10)); },
           "Operação não permitida! Uma nota fiscal de produtor deve ser informada!");
  EXPECT_EQ(Linhas(), 0);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// A master load list brings in its own invoices and its children's (a transshipment child records
// the master), leaves out the cancelled and denied ones, closes the dialog and removes only the
// row the insert left: the import's reference stays. All related already: nothing available.
TEST_F(NotaEntradaDocumentosRelacionados, AMasterLoadListBringsInItsChildrensInvoices) {
  Importada();
  Abre();
  Tipo("NS");
  Adiciona([](TDlg& f) { Digita(f, f.edt_romaneio, "SEQUENCIAL_ROMANEIO", db::Value(500)); });
  EXPECT_EQ(Linhas("TIPO = 'S'"), 3);
  const auto romaneio = [this](int saida) {
    return Valor("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE NOTA_SAIDA_RELACIONADA = :s",
                 {{"s", saida}})
        .AsInteger();
  };
  EXPECT_EQ(romaneio(9001), 500);
  EXPECT_EQ(romaneio(9002), 500) << "transshipment: the master load list";
  EXPECT_EQ(romaneio(9003), 502);
  EXPECT_EQ(Linhas("NOTA_SAIDA_RELACIONADA IN (9004, 9005)"), 0);
  EXPECT_EQ(Linhas("ID_NOTA_ENTRADA_DOCUMENTOS = 90"), 1) << "the import's reference is kept";
  EXPECT_EQ(Linhas(), 4) << "no row without a document is left";
  EXPECT_EQ(L().RecordCount(), 4);

  Adiciona([](TDlg& f) { Digita(f, f.edt_romaneio, "SEQUENCIAL_ROMANEIO", db::Value(500)); },
           "Não existem notas disponíveis para o romaneio informado!");
  // A load list neither carried by the supplier nor holding an invoice to it is refused at the exit.
  dialogs->On(kDialogo, [](ui::Form& form) {
    auto& f = static_cast<TDlg&>(form);
    EXPECT_THROW(Digita(f, f.edt_romaneio, "SEQUENCIAL_ROMANEIO", db::Value(503)), ui::EAbort);
    EXPECT_TRUE(f.MainTable->FieldByName("SEQUENCIAL_ROMANEIO").IsNull());
    f.MainTable->Cancel();
    return ui::mrCancel;
  });
  Espera("O Romaneio informado não foi transportado pela transportadora informada na nota \n"
         "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!");
  D().b_addDocumentosRelacionadosClick(D().b_addDocumentosRelacionados);
  EXPECT_EQ(Linhas(), 4);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// A freight document refuses an outgoing invoice another freight document relates, naming it; a
// refused save after a load-list insert takes the inserted rows back.
TEST_F(NotaEntradaDocumentosRelacionados, FreightDocumentsAndARefusedSaveUndoTheLoadList) {
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE,"
      " PERMITIR_DIGITACAO_MANUAL) VALUES (9, 'Frete', 1, 1, '1')");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 9 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
      " NOTA_SAIDA_RELACIONADA) VALUES (80, 2, 'S', 9001)");
  Abre();
  Tipo("NS");
  D().vNF_Frete = 1;
  Adiciona(
      [](TDlg& f) { Digita(f, f.edt_numero_nota_ns, "NUMERO_DOCUMENTO", db::Value(71)); },
      ("Não é permitido referenciar esta nota de saída neste documento de frete pois ela está sendo referenciada no "
       "documento NFE-2002-1 do dia " + db::DateToStr(hoje) + "!").c_str());
  // The load list leaves that invoice out.
  Adiciona([](TDlg& f) { Digita(f, f.edt_romaneio, "SEQUENCIAL_ROMANEIO", db::Value(500)); });
  EXPECT_EQ(Linhas("TIPO = 'S'"), 2);
  EXPECT_EQ(Linhas("NOTA_SAIDA_RELACIONADA = 9001"), 0);
  Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  D().AbreDocumentosRelacionados();
  // Manual apportionment asks for a value: the inserts of the refused save are undone.
  // (a header stored with manual apportionment, as an import may leave it, whatever its kind).
  D().vNF_Frete = 0;
  Adiciona([this](TDlg& f) {
             C("RATEIO_MANUAL").SetAsFloat(1);
             Digita(f, f.edt_romaneio, "SEQUENCIAL_ROMANEIO", db::Value(500));
           },
           "Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é obrigatório "
           "preencher o Valor de Rateio!");
  EXPECT_EQ(Linhas(), 0);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The apportionment: the pending value never below 0; a sum equal to the total is taken, a cent
// more refused.
TEST_F(NotaEntradaDocumentosRelacionados, TheApportionmentIsHeldToTheInvoiceTotal) {
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
      " NOTA_ENTRADA_RELACIONADA, VALOR_RATEIO) VALUES (81, 1, 'E', 5, 600)");
  Abre();
  EXPECT_EQ(D().retornaValorPendenteRel(), 400);
  C("RATEIO_MANUAL").SetAsFloat(1);
  Tipo("NE");
  const auto relaciona = [](double valor) {
    return [valor](TDlg& f) {
      EXPECT_EQ(f.MainTable->FieldByName("VALOR_RATEIO").AsFloat(), 400) << "the pending value is proposed";
      EXPECT_TRUE(f.edt_valor_rateio_ne->Visible());
      Digita(f, f.edt_fornecedor_ne, "CODIGO_FORNECEDOR", db::Value("04252011000110"));
      Digita(f, f.edt_numero_nota_ne, "NUMERO_DOCUMENTO", db::Value(2002));
      f.MainTable->FieldByName("VALOR_RATEIO").SetAsFloat(valor);
    };
  };
  Adiciona(relaciona(400.01), ("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ " +
                               db::FloatToStr(1000.01) + " ultrapassou o valor da nota Fiscal R$ " +
                               C("VALOR_TOTAL").DisplayText() + "! Por Favor Verifique!")
                                  .c_str());
  EXPECT_EQ(Linhas(), 1);
  Adiciona(relaciona(400));
  EXPECT_EQ(Linhas(), 2);
  EXPECT_EQ(D().retornaValorPendenteRel(), 0);
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS SET VALOR_RATEIO = 500 WHERE ID_NOTA_ENTRADA_DOCUMENTOS <> 81");
  EXPECT_EQ(D().retornaValorPendenteRel(), 0) << "1000 less 600 + 500 is not -100";
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// A typed-in producer invoice of species NFe: the key's CNPJ must be the property's before the key
// itself is checked; a key of the property's CNPJ that agrees is taken.
TEST_F(NotaEntradaDocumentosRelacionados, AProducerKeyMustCarryThePropertysCnpj) {
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Abre();
  Tipo("NP");
  const std::string boa = Chave(4321, 2, hoje);
  std::string outra = boa;
  outra.replace(6, 14, "11111111000191");
  const auto preenche = [](const std::string& chave, int numero) {
    return [chave, numero](TDlg& f) {
      auto& l = *f.MainTable;
      EXPECT_EQ(l.FieldByName("CODIGO_ENTIDADE").AsInteger(), 10) << "the supplier as producer";
      EXPECT_EQ(l.FieldByName("NP_ID_PROPRIEDADE_RURAL").AsInteger(), 1);
      l.FieldByName("NP_ID_ENTIDADE").SetAsFloat(100);
      l.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").SetAsString("5");
      f.cb_modelo_np->Refresh();
      f.cb_modelo_npExit(f.cb_modelo_np);
      EXPECT_EQ(l.FieldByName("ESPECIE").AsString(), "NFe");
      EXPECT_TRUE(f.edt_chave_np->Enabled());
      l.FieldByName("CHAVE_ACESSO").SetAsString(chave);
      l.FieldByName("NUMERO_DOCUMENTO").SetAsFloat(numero);
      l.FieldByName("SERIE").SetAsString("2");
      for (ui::DBEdit* e : {f.edt_chave_np, f.edt_numero_np, f.edt_serie_np}) e->Refresh();
    };
  };
  Adiciona(preenche(outra, 4321), ("O CNPJ 11111111000191 informado na chave de acesso diverge do CNPJ cadastrado na "
                                   "Propriedade rural ou Entidade 04252011000110 !"));
  Adiciona(preenche(boa, 4322), "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n"
                                "   Número inválido\r\nPor Favor Corrija a Informação e Tente Novamente!");
  EXPECT_EQ(Linhas(), 0);
  Adiciona(preenche(boa, 4321));
  EXPECT_EQ(Letra("NP_CHAVE_ACESSO = '" + boa + "'"), "P");
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The kind decides the dialog's page and the grid's columns while the invoice has no rows; a
// closed invoice shows its rows read-only; an outgoing invoice's row opens only to be seen; a
// deletion stays when the header's changes are abandoned.
TEST_F(NotaEntradaDocumentosRelacionados, TheTabFollowsTheKindAndTheInvoicesSituation) {
  Abre();
  C("RATEIO_MANUAL").SetAsFloat(1);
  D().checkRateioManual->Refresh();
  D().checkRateioManualClick(D().checkRateioManual);
  EXPECT_TRUE(D().view_DocRelacionadosRateio->Visible());
  Tipo("NS");
  D().dbcomboTipo->Refresh();
  D().dbcomboTipoCloseUp(D().dbcomboTipo);
  EXPECT_EQ(C("RATEIO_MANUAL").AsFloat(), 0) << "manual apportionment is for purchase invoices only";
  EXPECT_FALSE(D().checkRateioManual->Visible());
  EXPECT_FALSE(D().view_DocRelacionadosRateio->Visible());
  EXPECT_FALSE(D().view_DocRelacionadosFrete->Visible()) << "not a freight category";
  // A freight category of a company that closes the freight at invoicing shows the outgoing freight.
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, FECHAMENTO_FRETE_FATURAMENTO) VALUES (1, 1)");
  C("EH_FRETE").SetAsFloat(1);
  D().AbreDocumentosRelacionados();
  EXPECT_TRUE(D().view_DocRelacionadosFrete->Visible());
  C("EH_FRETE").SetAsFloat(0);
  D().AbreDocumentosRelacionados();
  EXPECT_FALSE(D().view_DocRelacionadosFrete->Visible());
  Adiciona([](TDlg& f) { Digita(f, f.edt_numero_nota_ns, "NUMERO_DOCUMENTO", db::Value(71)); });
  ASSERT_EQ(L().RecordCount(), 1);
  EXPECT_EQ(L().FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 500);
  EXPECT_FALSE(D().dbcomboTipo->Enabled());

  // The outgoing invoice's row cannot be changed: only "&Sair" works.
  bool somenteVer = false;
  dialogs->On(kDialogo, [&somenteVer](ui::Form& form) {
    auto& f = static_cast<TDlg&>(form);
    somenteVer = f.ts_nota_saida->TabVisible() && !f.B_Grava->Enabled() && !f.B_Novo->Enabled() &&
                 !f.edt_numero_nota_ns->Enabled() && !f.edt_romaneio->Enabled();
    return ui::mrCancel;
  });
  D().B_modificaRefClick(D().B_modificaRef);
  dialogs->Remove(kDialogo);
  EXPECT_TRUE(somenteVer);

  // Deleted at once: abandoning the header's changes keeps it deleted.
  Espera("Confirma exclusão do registro?", ui::mrNo);
  D().b_delDocumentosRelacionadosClick(D().b_delDocumentosRelacionados);
  EXPECT_EQ(Linhas(), 1);
  Espera("Confirma exclusão do registro?", ui::mrYes);
  D().b_delDocumentosRelacionadosClick(D().b_delDocumentosRelacionados);
  Q().Cancel();
  EXPECT_EQ(Linhas(), 0);
  EXPECT_TRUE(D().dbcomboTipo->Enabled());

  // A category that does not let them be typed by hand: the open invoice's tab is off too.
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET PERMITIR_DIGITACAO_MANUAL = NULL WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
  Q().Cancel();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  Q().Edit();
  D().FormShowDetalhe(&D());
  for (ui::Control* c : std::initializer_list<ui::Control*>{D().b_addDocumentosRelacionados, D().B_modificaRef,
                                                             D().b_delDocumentosRelacionados, D().view_DocRelacionados})
    EXPECT_FALSE(c->Enabled()) << c->Name() << " (no manual typing)";
  Q().Cancel();
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET PERMITIR_DIGITACAO_MANUAL = '1' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");

  // A closed invoice: nothing on the tab can be used.
  Importada();
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  lista->CkbFechadas->SetChecked(true);
  lista->btnLocalizaClick(lista->btnLocaliza);
  D().MainTable = &Q();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  Q().Edit();
  D().FormShowDetalhe(&D());
  for (ui::Control* c : std::initializer_list<ui::Control*>{D().b_addDocumentosRelacionados, D().B_modificaRef,
                                                             D().b_delDocumentosRelacionados, D().dbcomboTipo,
                                                             D().view_DocRelacionados})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  D().b_delDocumentosRelacionadosClick(D().b_delDocumentosRelacionados);
  EXPECT_EQ(Linhas(), 1);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// What the clerk types goes to the lookups and exits as a value, never as statement text: a party
// with a quote finds nothing instead of every invoice.
TEST_F(NotaEntradaDocumentosRelacionados, TypedTextIsBoundIntoTheLookups) {
  Abre();
  Tipo("NE");
  std::string oferecidas;
  dialogs->On("TF_PesquisaGlobal2", [&oferecidas](ui::Form& form) {
    auto& p = static_cast<TF_PesquisaGlobal2&>(form);
    std::set<int64_t> chaves;
    for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) chaves.insert(p.Query.FieldByName("Sequencial").AsInteger());
    oferecidas = ",";
    for (int64_t k : chaves) oferecidas += std::to_string(k) + ",";
    return ui::mrCancel;
  });
  const auto pesquisa = [this](const char* parte) {
    Adiciona(
        [parte](TDlg& f) {
          f.MainTable->FieldByName("CODIGO_FORNECEDOR").SetAsString(parte);
          f.edt_fornecedor_ne->Refresh();
          f.b_numero_nota_neClick(f.b_numero_nota_ne);
        },
        "Operação não permitida! Uma nota de entrada deve ser informada!");
  };
  pesquisa("04252011000110");
  // Its own invoice, the cancelled and the denied ones are not offered.
  EXPECT_EQ(oferecidas, ",2,5,6,") << "supplier 10's and the client's of that CNPJ";
  pesquisa("x' OR '1' = '1");
  EXPECT_EQ(oferecidas, ",");
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// "&Novo" saves the row and starts the next one with nothing remembered of the last; after a load
// list it does not start another row.
TEST_F(NotaEntradaDocumentosRelacionados, SaveAndNewStartsTheNextRowUnlessALoadListWasInserted) {
  Abre();
  Tipo("NE");
  bool novaLinhaLimpa = false;
  Adiciona([&novaLinhaLimpa](TDlg& f) {
    Digita(f, f.edt_fornecedor_ne, "CODIGO_FORNECEDOR", db::Value("04252011000110"));
    Digita(f, f.edt_numero_nota_ne, "NUMERO_DOCUMENTO", db::Value(2002));
    f.B_NovoClickDoc(f.B_Novo);
    auto& l = *f.MainTable;
    novaLinhaLimpa = l.State() == db::DataSetState::Insert && l.FieldByName("NUMERO_DOCUMENTO").IsNull() &&
                     f.nota_entrada_relacionada.IsNull() && f.ts_nota_entrada->TabVisible();
    Digita(f, f.edt_fornecedor_ne, "CODIGO_FORNECEDOR", db::Value("04252011000110"));
    Digita(f, f.edt_numero_nota_ne, "NUMERO_DOCUMENTO", db::Value(6006));
  });
  EXPECT_TRUE(novaLinhaLimpa);
  EXPECT_EQ(Linhas("TIPO = 'E' AND NOTA_ENTRADA_RELACIONADA IN (2, 6)"), 2);

  Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS");
  D().AbreDocumentosRelacionados();
  Tipo("NS");
  bool outraLinha = true;
  dialogs->On(kDialogo, [&outraLinha](ui::Form& form) {
    auto& f = static_cast<TDlg&>(form);
    Digita(f, f.edt_romaneio, "SEQUENCIAL_ROMANEIO", db::Value(500));
    f.B_NovoClickDoc(f.B_Novo);
    outraLinha = f.MainTable->State() == db::DataSetState::Insert;
    return ui::mrOk;
  });
  D().b_addDocumentosRelacionadosClick(D().b_addDocumentosRelacionados);
  dialogs->Remove(kDialogo);
  EXPECT_FALSE(outraLinha);
  EXPECT_EQ(Linhas(), 3);
  EXPECT_EQ(Linhas("TIPO = 'S'"), 3);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// Every lookup of the dialog offers what belongs to the invoice's supplier, on both back-ends.
TEST_F(NotaEntradaDocumentosRelacionados, EachLookupOffersTheSuppliersDocuments) {
  Abre();
  std::vector<int> oferecidas;
  dialogs->On("TF_PesquisaGlobal2", [&oferecidas](ui::Form& form) {
    auto& p = static_cast<TF_PesquisaGlobal2&>(form);
    oferecidas.push_back(p.Query.RecordCount());
    return ui::mrCancel;
  });
  Adiciona(
      [](TDlg& f) {
        for (ui::SpeedButton* b : {f.b_fornecedor_ne, f.b_romaneio, f.b_numero_nota_ns, f.b_fornecedor_rg, f.b_nota_rg,
                                   f.b_recebimento_rg, f.b_pecuarista_np, f.b_cte})
          b->Click();
        f.MainTable->FieldByName("NP_ID_ENTIDADE").SetAsFloat(100);
        f.b_propriedade_np->Click();
      },
      "Operação não permitida! Uma nota de entrada deve ser informada!");
  // Parties with purchase invoices (client 20, suppliers 10 and 11); load lists 500 to 502 the
  // supplier's carrier ran; their open invoices 71 to 73; "<Todos>" and three suppliers; the producer
  // invoice and its receipt; rancher 10; the CT-e it issued; the rancher's farm.
  EXPECT_EQ(oferecidas, (std::vector<int>{3, 3, 3, 4, 1, 1, 1, 1, 1}));
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

}  // namespace
}  // namespace nota_entrada_teste
