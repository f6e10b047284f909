// The purchase-invoice list: its search on both back-ends, the situations and their colours,
// the session's state while the list lives, and the menu line that opens it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal5Report.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/office/testing/LeituraXlsx.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_HistoricoManifesto.h"
#include "purchases/U_Nota_Entrada_NovoSql.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaLista : public NotaEntradaFixture {
protected:
  // The invoice keys the list shows after a search.
  std::set<int> Busca(int campo, const std::string& operador, const std::string& texto) {
    lista->ComboCampo->SetItemIndex(campo);
    int op = 0;
    const auto& ops = nota_entrada_sql::Operadores();
    for (size_t i = 0; i < ops.size(); ++i)
      if (ops[i] == operador) op = static_cast<int>(i);
    lista->ComboOperador->SetItemIndex(op);
    lista->Word_Search->SetText(texto);
    lista->btnLocalizaClick(lista->btnLocaliza);
    std::set<int> chaves;
    if (!Q().Active()) return chaves;
    for (Q().First(); !Q().Eof(); Q().Next()) chaves.insert(static_cast<int>(C("SEQUENCIAL_NOTA_ENTRADA").AsFloat()));
    return chaves;
  }
};

// Each field with the operators a clerk uses; the text is bound, never part of the statement, so an
// apostrophe or a "%" is found as typed; a key typed with its separators finds its invoice whatever
// its entry date and situation.
TEST_F(NotaEntradaLista, SearchesEachFieldWithTheTextBound) {
  const std::string chave = Chave(1205, 1, hoje - 200);
  Insere({.seq = 1, .numero = 1205});
  Insere({.seq = 2, .numero = 3120});
  Insere({.seq = 3, .numero = 77, .fornecedor = 12});
  Insere({.seq = 4, .numero = 1205, .situacao = "F", .fornecedor = 11, .entrada = hoje - 200, .chave = chave});
  Insere({.seq = 5, .numero = 555, .fornecedor = 11});
  Lista();
  std::string comSeparadores = chave.substr(0, 2) + "-" + chave.substr(2, 4) + "-" + chave.substr(6, 2) + "." +
                               chave.substr(8);
  struct Caso {
    int campo;
    const char* operador;
    std::string texto;
    std::set<int> chaves;
  };
  const Caso casos[] = {
      {0, "=", "1205", {1}},                 // the closed invoice of the same number is outside the period
      {0, "Contendo", "12", {1, 2}},         // "12" inside the numbers
      {0, "Iniciado", "31", {2}},
      {0, ">", "1000", {1, 2}},
      {1, "=", comSeparadores, {4}},         // period and situation ignored
      {2, "=", "12", {3}},
      {3, "=", "60.746.948/0001-12", {5}},
      {4, "Contendo", "D'ÁVILA", {3}},
      {4, "Contendo", "100%", {3}},
      {4, "Contendo", "_", {}},             // "_" found literally, not as any character
      {4, "=", "AGROPECUÁRIA BOA VISTA", {1, 2}},
      {4, "Finalizado", "ME", {5}},
  };
  for (const Caso& k : casos) EXPECT_EQ(Busca(k.campo, k.operador, k.texto), k.chaves) << k.operador << " " << k.texto;
}

// Enter in the search text searches, as "&Localiza" does.
TEST_F(NotaEntradaLista, EnterInTheSearchTextSearches) {
  Insere({.seq = 1, .numero = 1205});
  Insere({.seq = 2, .numero = 3120});
  Lista();
  lista->Word_Search->SetText("3120");
  for (int tecla : {Qt::Key_Return, Qt::Key_Enter}) {
    Q().Close();
    int k = tecla;
    lista->Word_Search->OnKeyDown(lista->Word_Search, k, 0);
    ASSERT_TRUE(Q().Active());
    EXPECT_EQ(Q().RecordCount(), 1);
  }
}

// The menu's "Importa XML" searches as "&Localiza" does; "eDoc" and the record buttons serve the
// invoices page only; "Pesquisar Emitente" puts the chosen supplier's code in the search text and
// its name beside it.
// The "MDe" cell's ellipsis opens the key's manifestation history for an imported invoice or one
// whose last event confirms the operation; on any other invoice it opens nothing.
TEST_F(NotaEntradaLista, TheMDeCellOpensTheHistoryOfAnImportedOrConfirmedInvoice) {
  Insere({.seq = 1, .numero = 1205, .chave = std::string(44, '1')});
  Insere({.seq = 2, .numero = 3120, .chave = std::string(44, '2')});
  Insere({.seq = 3, .numero = 3121, .chave = std::string(44, '3')});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Sql("INSERT INTO TALVO_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) VALUES (1, :k, 'CO')",
      {{"k", std::string(44, '2')}});
  Lista();
  lista->btnLocalizaClick(lista->btnLocaliza);
  ASSERT_TRUE(Q().Active());
  ASSERT_NE(lista->view_NotasEntradaULTIMO_EVENTO, nullptr);
  EXPECT_TRUE(lista->view_NotasEntradaULTIMO_EVENTO->HasButton);
  std::string aberta;
  bool sincroniza = false;
  dialogs->On("TF_HistoricoManifesto", [&](ui::Form& f) {
    aberta = C("NOTA_ENTRADA").AsString();
    sincroniza = static_cast<TF_HistoricoManifesto&>(f).B_Grava->Visible();
    return ui::mrCancel;
  });
  for (int nota : {1, 2, 3}) {
    aberta.clear();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(nota)));
    lista->view_NotasEntradaULTIMO_EVENTO->OnButtonClick(lista->view_NotasEntradaULTIMO_EVENTO);
    EXPECT_EQ(aberta, nota == 3 ? "" : C("NOTA_ENTRADA").AsString()) << nota;
  }
  EXPECT_TRUE(sincroniza) << "from the invoice page the history offers \"&Sincronizar\"";
}

TEST_F(NotaEntradaLista, TheMenuLinesThePagesButtonsAndTheSupplierLookup) {
  Insere({.seq = 1, .numero = 1205});
  Insere({.seq = 2, .numero = 3120, .fornecedor = 11});
  Lista();
  lista->Word_Search->SetText("3120");
  Q().Close();
  lista->ImportaXml1->OnClick(lista->ImportaXml1);
  ASSERT_TRUE(Q().Active());
  EXPECT_EQ(Q().RecordCount(), 1);

  struct Pagina {
    ui::TabSheet* aba;
    bool notas;
  } paginas[] = {{lista->tsImportaXML, false}, {lista->tsMultiCTe, false}, {lista->tsNotas, true}};
  for (const Pagina& p : paginas) {
    SCOPED_TRACE(p.aba->Caption());
    lista->pgPrincipal->SetActivePage(p.aba);
    lista->pgPrincipalChange(lista->pgPrincipal);
    for (ui::Control* b : std::initializer_list<ui::Control*>{lista->BtneDoc, lista->B_Altera, lista->B_Filtro})
      EXPECT_EQ(b->Enabled(), p.notas) << b->Name();
    EXPECT_EQ(lista->eDoc1->Enabled, p.notas);
  }

  const bool criado = !F_PesquisaGlobal5Report;
  if (criado) F_PesquisaGlobal5Report = app->CreateForm<TF_PesquisaGlobal5Report>();
  lista->ComboCampo->SetItemIndex(static_cast<int>(nota_entrada_sql::Campo::CodigoEmitente));
  lista->ComboCampoCloseUp(lista->ComboCampo);
  dialogs->On("TF_PesquisaGlobal5Report", [](ui::Form& f) {
    auto& r = static_cast<TF_PesquisaGlobal5Report&>(f);
    EXPECT_TRUE(r.Query.Locate("Código", db::Value(11)));
    r.B_OK->Click();
    return r.GetModalResult();
  });
  lista->btnPesquisaEmitenteClick(lista->btnPesquisaEmitente);
  EXPECT_EQ(lista->Word_Search->Text(), "11");
  EXPECT_EQ(lista->lbEmitente->Caption(), "Insumos Parados ME");
  EXPECT_TRUE(lista->lbEmitente->Visible());
  if (criado) {
    ui::Free(F_PesquisaGlobal5Report);
    F_PesquisaGlobal5Report = nullptr;
  }
}

TEST_F(NotaEntradaLista, ANonNumberForANumberFieldIsRefusedNamingIt) {
  Insere({.seq = 1});
  Lista();
  EsperaCaixa("Conteúdo digitado é inválido para pesquisar o campo \"Documento\".", "Informação");
  EXPECT_TRUE(Busca(0, "=", "12A").empty());
  EXPECT_FALSE(Q().Active());
  EsperaCaixa("Conteúdo digitado é inválido para pesquisar o campo \"Código Emitente\".", "Informação");
  EXPECT_TRUE(Busca(2, "=", "X").empty());
}

// The default boxes leave closed, cancelled and denied invoices out; cleared divergences read
// "FECHADA", are listed by "* Fechadas" and drawn in the colour of "* Divergentes"; "<Todas>" lists
// every company's invoices and a new invoice is refused then.
TEST_F(NotaEntradaLista, SituationsBoxesColoursAndEveryCompany) {
  Insere({.seq = 1, .situacao = "A"});
  Insere({.seq = 2, .situacao = "D"});
  Insere({.seq = 3, .situacao = "D", .baixada = true});
  Insere({.seq = 4, .situacao = "F"});
  Insere({.seq = 5, .situacao = "C"});
  Insere({.seq = 6, .empresa = 2, .situacao = "A"});
  Lista();
  EXPECT_EQ(Busca(0, "=", ""), (std::set<int>{1, 2}));
  lista->CkbFechadas->SetChecked(true);
  EXPECT_EQ(Busca(0, "=", ""), (std::set<int>{1, 2, 3, 4}));
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(3)));
  EXPECT_EQ(C("DESCRICAO_SITUACAO").AsString(), "FECHADA");
  EXPECT_EQ(C("DESC_SITUACAO").AsString(), "FECHADA");
  EXPECT_EQ(lista->CorSituacao(C("SITUACAO").AsString()), QColor(Qt::red));
  EXPECT_EQ(lista->CkbDivergentes->Caption(), "* Divergentes");
  EXPECT_EQ(lista->CorSituacao("F"), QColor(0, 128, 0));
  EXPECT_EQ(lista->CorSituacao("?"), QColor(Qt::black));

  lista->EscolheEmpresa(0);
  EXPECT_EQ(Busca(0, "=", ""), (std::set<int>{1, 2, 3, 4, 6}));
  EsperaCaixa("Empresa não foi selecionada.", "Informação");
  lista->B_NovoClick(lista->B_Novo);
  EXPECT_EQ(lista->EmpresaEscolhida(), 1);
}

// An electricity invoice names its connection type and voltage group; an expense contract's
// invoice its instalment title and the contract.
TEST_F(NotaEntradaLista, ElectricityAndContractInvoicesNameWhatTheyPoint) {
  Insere({.seq = 1});
  Insere({.seq = 2});
  Sql("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DESCRICAO) VALUES"
      " (5, 1, 10, ' Manutenção das câmaras ')");
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, ID_CONTRATO)"
      " VALUES (70, 1, 'CT-5/3', 1250.5, 5)");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_TIPO_LIGACAO = '3', CODIGO_GRUPO_TENSAO = '07', ID_CONTRATO = 5,"
      " SEQUENCIAL_TITULO_PAGAR = 70 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Lista();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  EXPECT_EQ(C("DESC_TIPO_LIGACAO").AsString(), "Trifásico");
  EXPECT_EQ(C("DESC_GRUPO_TENSAO").AsString(), "B1 - Residencial");
  EXPECT_EQ(C("NUMERO_TITULO").AsString(), "CT-5/3");
  EXPECT_EQ(C("VALOR_TITULO").DisplayText(), "1.250,50");
  EXPECT_EQ(C("DESCRICAO_CONTRATO").AsString(), "MANUTENÇÃO DAS CÂMARAS");
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
  EXPECT_TRUE(C("DESC_TIPO_LIGACAO").IsNull());
}

// The other party's state is the rural property's town's when the invoice names a property whose
// postal code is known, the property's own state when it is not, else the supplier's.
TEST_F(NotaEntradaLista, TheRuralPropertysTownGivesThePartysState) {
  Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (900, 'Rio Verde', 'GO')");
  Sql("INSERT INTO TALVO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('75900000', 900)");
  Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP, UF) VALUES"
      " (7, 100, 'Fazenda Boa Vista', '75900000', 'MT'), (8, 100, 'Sítio Sem CEP', '00000000', 'PR')");
  for (int seq : {1, 2, 3}) Insere({.seq = seq});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 7 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 8 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
  Lista();
  const struct {
    int seq;
    const char* uf;
    const char* propriedade;
  } casos[] = {{1, "GO", "Fazenda Boa Vista"}, {2, "PR", "Sítio Sem CEP"}, {3, "MS", ""}};
  for (const auto& k : casos) {
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(k.seq)));
    EXPECT_EQ(C("UF_CLIENTE_FORNECEDOR").AsString(), k.uf) << k.seq;
    EXPECT_EQ(C("DESC_PROPRIEDADE_RURAL").AsString(), k.propriedade) << k.seq;
  }
}

// "Exportar para Excel" writes the listed invoices under the grid's captions; an empty list
// exports nothing. The review pictures show the list in its situations.
TEST_F(NotaEntradaLista, TheListExportsToASpreadsheetAndIsPictured) {
  Insere({.seq = 1, .numero = 1205, .situacao = "A"});
  Insere({.seq = 2, .numero = 3120, .situacao = "D"});
  Insere({.seq = 3, .numero = 3121, .situacao = "D", .baixada = true});
  Insere({.seq = 4, .numero = 877, .situacao = "F", .fornecedor = 11});
  Insere({.seq = 5, .numero = 878, .situacao = "C", .fornecedor = 11});
  Insere({.seq = 6, .numero = 879, .situacao = "V", .chave = Chave(879, 1, hoje)});
  Lista();
  for (ui::CheckBox* c : {lista->CkbFechadas, lista->CkbCanceladas}) c->SetChecked(true);
  lista->btnLocalizaClick(lista->btnLocaliza);
  ASSERT_EQ(Q().RecordCount(), 6);
  lista->resize(1200, 640);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(lista, "TF_Nota_Entrada_Novo").empty());

  QTemporaryDir pasta;
  const std::string arquivo = pasta.filePath(QStringLiteral("notas.xlsx")).toStdString();
  int escolhas = 0;
  std::vector<std::string> mensagens;
  InterfaceArquivos i;
  i.escolheArquivo = [&] {
    ++escolhas;
    return arquivo;
  };
  i.mensagem = [&](InterfaceArquivos::Tipo, const std::string& t) { mensagens.push_back(t); };
  auto anterior = DefineInterfaceArquivos(i);
  lista->btn_ExportaExcelNotaEntrada->Click();
  const auto celulas = office::testing::CelulasXlsx(QString::fromStdString(arquivo));
  EXPECT_EQ(mensagens, std::vector<std::string>{"Exportação do grid concluída."});
  EXPECT_EQ(celulas.at(QStringLiteral("A1")).valor, QStringLiteral("Emp."));
  EXPECT_EQ(celulas.at(QStringLiteral("E1")).valor, QStringLiteral("Documento"));
  EXPECT_EQ(celulas.at(QStringLiteral("F1")).valor, QStringLiteral("Situação"));
  std::multiset<QString> documentos, situacoes;
  for (int linha = 2; linha <= 7; ++linha) {
    documentos.insert(celulas.at(QStringLiteral("E%1").arg(linha)).valor);
    situacoes.insert(celulas.at(QStringLiteral("F%1").arg(linha)).valor);
  }
  EXPECT_EQ(documentos, (std::multiset<QString>{"1205", "3120", "3121", "877", "878", "879"}));
  EXPECT_EQ(situacoes, (std::multiset<QString>{"ABERTA", "DIVERGÊNCIAS", "FECHADA", "FECHADA", "CANCELADA",
                                              "ADVERTÊNCIAS"}));
  EXPECT_EQ(celulas.count(QStringLiteral("A8")), 0u);

  // Nothing listed: no file is asked for.
  lista->Word_Search->SetText("99999");
  lista->btnLocalizaClick(lista->btnLocaliza);
  ASSERT_TRUE(Q().IsEmpty());
  lista->btn_ExportaExcelNotaEntrada->Click();
  DefineInterfaceArquivos(anterior);
  EXPECT_EQ(escolhas, 1);
}

// The state is 1 while the list lives and 0 once it is gone; neither block commits the session's
// open work.
TEST_F(NotaEntradaLista, SupplyStateLivesWithTheListAndCommitsNothing) {
  auto estado = [this] { return Conta("SELECT TALVO_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO FROM DUAL"); };
  module_.Database1.StartTransaction();
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (900, 1)");
  Lista();
  EXPECT_EQ(estado(), 1);
  ui::Free(lista);
  lista = nullptr;
  EXPECT_EQ(estado(), 0);
  EXPECT_TRUE(module_.Database1.InTransaction());
  module_.Database1.Rollback();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 900"), 0);
}

TEST_F(NotaEntradaLista, ARefusedConfigurationClosesTheList) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0");
  Espera("É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro \"Ativa Nota de "
         "Entrada Unificada\" nas Configurações do Sistema!\" ");
  Lista();
  EXPECT_FALSE(lista->vAtivaCadNotaEntrada);
  EXPECT_EQ(lista->Detalhe, nullptr);
  EXPECT_FALSE(Q().Active());
  EXPECT_EQ(Conta("SELECT TALVO_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO FROM DUAL"), 0);
}

}  // namespace
}  // namespace nota_entrada_teste
