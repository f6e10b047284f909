// The header form of a purchase invoice: its tabs and lower pages, the totals and weights at its
// foot, the freight modalities of the NF-e layout and the transport page, on both back-ends.
#include <gtest/gtest.h>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/UpdateSQL.h"
#include "purchases/U_Nota_Entrada_Frete_Novo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaDetalhe : public NotaEntradaFixture {
public:
  // Invoice 1 of supplier 10, open on the form's header dataset in edit state.
  void Abre() {
    Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
    Lista();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    D().MainTable = &Q();
    Q().Edit();
  }
  void Totais(double produtos, double descontos, double frete, double despesas, double ipi, double st,
              double servico) {
    const std::pair<const char*, double> v[] = {{"TOTAL_PRODUTOS", produtos}, {"DESCONTOS", descontos},
                                                {"FRETE", frete},           {"DESPESAS_ACESSORIAS", despesas},
                                                {"VALOR_IPI", ipi},         {"SUBSTITUICAO_ICMS", st},
                                                {"VALOR_SERVICO", servico}};
    for (const auto& [campo, valor] : v) {
      if (valor < 0) C(campo).Clear();
      else C(campo).SetAsFloat(valor);
    }
  }
  void Item(int seq, int material, const char* unidade, double quantidade, db::Value caixas,
            double icmsSt = 0, double frete = 0, double importacao = 0) {
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_CAIXA, VALOR_ICMS_ST, VALOR_FRETE, VALOR_IMPOSTO_IMPORTACAO)"
        " VALUES (:s, 1, :m, :u, :q, :c, :st, :f, :i)",
        {{"s", seq}, {"m", material}, {"u", unidade}, {"q", quantidade}, {"c", caixas}, {"st", icmsSt},
         {"f", frete}, {"i", importacao}});
  }
};

// The main tabs in their order with their captions, the lower pages, and the foot's totals.
TEST_F(NotaEntradaDetalhe, TheFormHasItsTabsPagesAndTotals) {
  Lista();
  EXPECT_EQ(D().Caption(), "Detalhes Nota Entrada");
  const char* abas[] = {"I&tens",          "Imp&ostos", "Rateio de Frete", "Fin&anceiro", "Histórico do Bem",
                        "Invoices",        "Documentos Relacionados", "Anexos", "Conferência"};
  ASSERT_EQ(D().PageControl1->PageCount(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(D().PageControl1->Page(i)->Caption(), abas[i]) << i;
  EXPECT_EQ(D().PageControl1->ActivePage(), D().TabSheetItens);
  ASSERT_EQ(D().PageControl2->PageCount(), 3);
  EXPECT_EQ(D().PageControl2->Page(0)->Caption(), "Transporte");
  EXPECT_EQ(D().PageControl2->Page(1)->Caption(), "Contábil");
  EXPECT_EQ(D().PageControl2->Page(2)->Caption(), "Energia");
  // Freight and ICMS-ST are typed as the other totals (the items' figures replace them when read).
  EXPECT_TRUE(D().DBEdit6->Enabled());
  EXPECT_TRUE(D().DBEdit26->Enabled());
  // The lower pages show while one of them does.
  D().tbsContabil->SetTabVisible(false);
  D().tbsEnergia->SetTabVisible(false);
  D().exibePageControlInferior();
  EXPECT_TRUE(D().pnlPageControl2->Visible());
  D().tbsTransporte->SetTabVisible(false);
  D().exibePageControlInferior();
  EXPECT_FALSE(D().pnlPageControl2->Visible());
  D().tbsEnergia->SetTabVisible(true);
  D().exibePageControlInferior();
  EXPECT_TRUE(D().pnlPageControl2->Visible());
}

// VALOR_TOTAL = products − discounts + freight + expenses + IPI + ICMS-ST + services, empty as 0;
// an import under CAT 108 keeps its typed total; a value that cannot be read is reported and the
// total stays as it was.
TEST_F(NotaEntradaDetalhe, TheTotalFollowsItsParts) {
  Abre();
  const struct {
    double produtos, descontos, frete, despesas, ipi, st, servico, total;
  } casos[] = {
      {1000, 50, 30, 20, 10, 5, 0, 1015},
      {1000, -1, -1, -1, -1, -1, -1, 1000},
      {0, 0, 0, 0, 0, 0, 250, 250},
      {100.1, 0.2, 0, 0, 0, 0, 0, 99.9},
  };
  for (const auto& k : casos) {
    Totais(k.produtos, k.descontos, k.frete, k.despesas, k.ipi, k.st, k.servico);
    D().Valor_Total();
    EXPECT_NEAR(C("VALOR_TOTAL").AsFloat(), k.total, 1e-9) << k.produtos << " " << k.servico;
  }
  D().v_nf_importacao_cat108 = true;
  C("VALOR_TOTAL").SetAsFloat(777);
  Totais(1000, 0, 0, 0, 0, 0, 0);
  D().DBEdit10Enter(D().DBEdit10);
  EXPECT_EQ(C("VALOR_TOTAL").AsFloat(), 777);
  D().v_nf_importacao_cat108 = false;

  db::Query ruim;
  db::UpdateSQL semGravar;  // edited in memory only
  ruim.SetDatabase(&module_.Database1);
  ruim.SetCachedUpdates(true);
  ruim.SetUpdateObject(&semGravar);
  ruim.SQL().SetText("SELECT 'mil' TOTAL_PRODUTOS, 0 DESCONTOS, 0 FRETE, 0 DESPESAS_ACESSORIAS, 0 VALOR_IPI,"
                     " 0 SUBSTITUICAO_ICMS, 0 VALOR_SERVICO, 640 VALOR_TOTAL FROM DUAL");
  ruim.Open();
  D().MainTable = &ruim;
  Espera("Não foi possível calcular o Valor Total da nota: 'mil' não é um valor numérico válido");
  D().Valor_Total();
  EXPECT_EQ(ruim.FieldByName("VALOR_TOTAL").AsFloat(), 640);
  D().MainTable = &Q();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The total edits remember what they held before the clerk typed; leaving them recomputes.
TEST_F(NotaEntradaDetalhe, TotalEditsKeepTheOldAndNewValues) {
  Abre();
  Totais(400, 0, 0, 10, 0, 0, 0);
  D().DBEdit7Enter(D().DBEdit7);
  D().DBEdit9Enter(D().DBEdit9);
  C("TOTAL_PRODUTOS").SetAsFloat(500);
  C("DESPESAS_ACESSORIAS").SetAsFloat(25);
  C("DESCONTOS").SetAsFloat(5);
  D().DBEdit7Exit(D().DBEdit7);
  D().DBEdit9Exit(D().DBEdit9);
  D().DBEdit8Exit(D().DBEdit8);
  EXPECT_EQ(D().old_total_produtos, 400);
  EXPECT_EQ(D().new_total_produtos, 500);
  EXPECT_EQ(D().old_despesas_acessorias, 10);
  EXPECT_EQ(D().new_despesas_acessorias, 25);
  EXPECT_EQ(D().new_descontos, 5);
  EXPECT_EQ(C("VALOR_TOTAL").AsFloat(), 520);
  // A category of occurrence reports: the products' value is typed again, unless reports are linked.
  // The category's own flag decides, not the report state the category reset.
  D().solicita_boletim_ocorrencia = 1;
  D().FsolicitarBoletimOcorrencia = 0;
  C("TOTAL_PRODUTOS").SetAsFloat(500);
  D().DBEdit7Enter(D().DBEdit7);
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 500);
  D().solicita_boletim_ocorrencia = 0;
  D().FsolicitarBoletimOcorrencia = 1;
  D().DBEdit7Enter(D().DBEdit7);
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 0);
  Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO,"
      " SEQUENCIAL_NOTA_ENTRADA) VALUES (3, 900, 'I', 1)");
  C("TOTAL_PRODUTOS").SetAsFloat(300);
  Espera("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota de "
         "Entrada ");
  EXPECT_THROW(D().DBEdit7Enter(D().DBEdit7), ui::EAbort);
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 300);
}

// Freight, ICMS-ST and import tax come from the items and are saved; the weights from the items'
// products: KG items by their quantity, pieces by boxes times the product's net weight, products
// counted by what was shipped by their quantity; the tare per item; items without a product left out.
TEST_F(NotaEntradaDetalhe, ItemsGiveFreightTaxesAndWeights) {
  Sql("INSERT INTO TALVO_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)");
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, PESO_LIQUIDO,"
      " APURACAO_QUANTIDADE_EXPEDIDA, ID_EMBALAGEM, QUANTIDADE_EMBALAGEM, EMBALAGEM_INDIVIDUAL,"
      " EMBALAGEM_COLETIVA) VALUES"
      " (1, 1, 'Carne', 501, 2, 0, 1, 4, 0.25, 1), (2, 2, 'Sal', 502, 25, 0, NULL, NULL, NULL, NULL),"
      " (3, 3, 'Miúdos', 503, 9, 1, NULL, NULL, 0.1, NULL)");
  Abre();
  Item(1, 501, "KG", 120, db::Value(10), 3, 12, 1);    // 120 net, tare 4*0.25 + 0.5 + 1 = 2.5
  Item(2, 502, "SC", 3, db::Value(), 2, 8, 0);         // 3 bags * 25 = 75 net, no tare
  Item(3, 502, "UN", 2, db::Value(4));                  // 4 boxes * 25 = 100 net
  Item(4, 503, "UN", 7, db::Value(2));                  // counted by quantity: 7 net, tare 1*0.1
  Item(5, 999, "KG", 1000, db::Value(), 0, 5, 0);      // no product: no weight
  D().PesoNota();
  EXPECT_NEAR(C("PESO_LIQUIDO").AsFloat(), 302, 1e-9);
  EXPECT_NEAR(C("PESO_BRUTO").AsFloat(), 304.6, 1e-9);
  D().AtualizaValorNota();
  EXPECT_EQ(Valor("SELECT SUBSTITUICAO_ICMS FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsFloat(), 5);
  EXPECT_EQ(Valor("SELECT FRETE FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsFloat(), 25);
  EXPECT_EQ(Valor("SELECT VALOR_IMPOSTO_IMPORTACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")
                .AsFloat(),
            1);
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  // Without items both weights are 0.
  Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
  D().PesoNota();
  EXPECT_EQ(C("PESO_BRUTO").AsFloat(), 0);
  EXPECT_EQ(C("PESO_LIQUIDO").AsFloat(), 0);
}

// The ICMS credited on an invoice's tax lines: exempt lines, other taxes and lines without a credit
// do not count; no invoice gives 0.
TEST_F(NotaEntradaDetalhe, CreditedIcmsOfTheTaxLines) {
  Lista();
  const struct {
    int imposto, tributacao;
    double creditado;
  } linhas[] = {{1, 1, 120}, {1, 3, 30}, {1, 2, 50}, {2, 1, 40}, {1, 1, -5}, {1, 5, 0}};
  int k = 0;
  for (const auto& l : linhas)
    Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES (:k, 8, :i, :t, :c)",
        {{"k", ++k}, {"i", l.imposto}, {"t", l.tributacao}, {"c", l.creditado}});
  EXPECT_EQ(D().ValorNotaTransferenciaICMS(8), 150);
  EXPECT_EQ(D().ValorNotaTransferenciaICMS(9), 0);
  EXPECT_EQ(D().ValorNotaTransferenciaICMS(0), 0);
}

// Layout 3.10 knows the modalities 0 to 4 and 9; 4.00 every one; 0 and 1 are stored as "C" and "F".
TEST_F(NotaEntradaDetalhe, FreightModalitiesFollowTheLayoutVersion) {
  Sql("INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES"
      " (0, 'Por conta do emitente'), (1, 'Por conta do destinatário'), (2, 'Por conta de terceiros'),"
      " (3, 'Próprio por conta do remetente'), (4, 'Próprio por conta do destinatário'), (9, 'Sem frete'),"
      " (5, 'Modalidade futura')");
  Lista();
  const auto chaves = [this] {
    std::string s;
    for (const auto& e : D().DBLookupComboBox2->List()) s += e.key + ",";
    return s;
  };
  D().CarregaModalidadesFrete("3.10");
  EXPECT_EQ(chaves(), "C,F,2,3,4,9,");
  EXPECT_EQ(D().DBLookupComboBox2->List().front().display, "0 - Por conta do emitente");
  D().CarregaModalidadesFrete("4.00");
  EXPECT_EQ(chaves(), "C,F,2,3,4,5,9,");
  D().CarregaModalidadesFrete("");
  EXPECT_EQ(chaves(), "C,F,2,3,4,9,");
}

// The transport modality, carrier and cities as the clerk types their codes.
TEST_F(NotaEntradaDetalhe, TransportCodesFillTheirNames) {
  Sql("INSERT INTO TALVO_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, DESCRICAO,"
      " UTILIZA_PLACA) VALUES (1, 'RO', 'Rodoviário', 1), (2, 'AE', 'Aéreo', 0)");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (300, 'Transportes Sul', 1),"
      " (301, 'Fretes Parados', 0)");
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, PLACA_VEICULO, UF_PLACA,"
      " ID_ENTIDADE) VALUES (30, 'Transportes Sul Ltda', 'ABC1D23', 'MS', 300), (31, 'Fretes Parados ME', 'XYZ9999', 'SP', 301)");
  Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (50, 'Campo Grande', 'MS')");
  Abre();
  C("CODIGO_MODALIDADE_TRANSPORTE").SetAsString("RO");
  D().DBEdit17Exit(D().DBEdit17);
  EXPECT_EQ(C("ID_MODALIDADE_TRANSPORTE").AsFloat(), 1);
  EXPECT_EQ(C("DESCRICAO_MODALIDADE_TRANSP").AsString(), "Rodoviário");
  EXPECT_TRUE(D().DBEdit_Placa->Visible());
  C("CODIGO_MODALIDADE_TRANSPORTE").SetAsString("AE");
  D().DBEdit17Exit(D().DBEdit17);
  EXPECT_FALSE(D().DBEdit_Placa->Visible());
  C("CODIGO_MODALIDADE_TRANSPORTE").SetAsString("XX");
  Espera("Modalidade de Transporte não encontrada!");
  EXPECT_THROW(D().DBEdit17Exit(D().DBEdit17), ui::EAbort);
  EXPECT_EQ(C("ID_MODALIDADE_TRANSPORTE").AsFloat(), 2);
  C("CODIGO_MODALIDADE_TRANSPORTE").Clear();
  D().DBEdit17Exit(D().DBEdit17);
  EXPECT_TRUE(C("ID_MODALIDADE_TRANSPORTE").IsNull());
  EXPECT_EQ(C("UTILIZA_PLACA").AsFloat(), 0);

  C("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(30);
  D().DBEdit13Exit(D().DBEdit13);
  EXPECT_EQ(C("RAZAO_SOCIAL").AsString(), "Transportes Sul Ltda");
  EXPECT_EQ(C("PLACA_VEICULO").AsString(), "ABC1D23");
  EXPECT_EQ(C("UF_PLACA").AsString(), "MS");
  C("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(32);
  Espera("Tranportadora não encontrada ou não cadastrada!");
  EXPECT_THROW(D().DBEdit13Exit(D().DBEdit13), ui::EAbort);
  C("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(31);
  Espera("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
  EXPECT_THROW(D().DBEdit13Exit(D().DBEdit13), ui::EAbort);
  C("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(0);
  D().DBEdit13Exit(D().DBEdit13);
  EXPECT_TRUE(C("RAZAO_SOCIAL").IsNull());

  C("ORIGEM_FRETE").SetAsFloat(50);
  C("DESTINO_FRETE").SetAsFloat(51);
  D().DBEdit19Exit(D().DBEdit19);
  D().DBEdit22Exit(D().DBEdit22);
  EXPECT_EQ(C("CID_ORIG_DESC").AsString(), "Campo Grande");
  EXPECT_TRUE(C("CID_DEST_DESC").IsNull());
  EXPECT_EQ(messages->Pending(), 0u);
}

// Opening an invoice: new or stored, by its situation, with children that lock its identity, and
// after an unattended close found divergences.
TEST_F(NotaEntradaDetalhe, OpeningFollowsTheInvoicesSituation) {
  Insere({.seq = 1, .situacao = "A"});
  Insere({.seq = 2, .situacao = "F"});
  Insere({.seq = 3, .situacao = "O"});
  Insere({.seq = 4, .situacao = "C"});
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 5)");
  Insere({.seq = 5, .situacao = "A"});
  Lista();
  for (ui::CheckBox* c : {lista->CkbFechadas, lista->CkbCanceladas}) c->SetChecked(true);
  lista->btnLocalizaClick(lista->btnLocaliza);
  struct Caso {
    int seq;  // 0: a new invoice
    const char* botao;
    bool fechar, protocolo, grava, cabecalhoEditavel, impostos, categoria, fornecedor, itens;
  };
  // Every invoice not under analysis ends with its save, close and protocol buttons on; the items of
  // a closed, cancelled or analysed one are only looked at.
  const Caso casos[] = {
      {0, "&Fechar Nota", true, true, true, true, true, true, true, true},
      {1, "&Fechar Nota", true, true, true, true, true, false, true, true},
      {2, "&Reabrir Nota", true, true, true, false, true, false, true, false},
      {3, "&Fechar Nota", false, false, false, false, false, false, false, false},
      {4, "&Reabrir Nota", true, true, true, false, true, false, true, false},
      {5, "&Fechar Nota", true, true, true, true, true, false, false, true},
  };
  for (const Caso& k : casos) {
    D().MainTable = &Q();
    if (k.seq == 0) {
      Q().Insert();
    } else {
      ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(k.seq))) << k.seq;
      Q().Edit();
    }
    D().FormShowDetalhe(&D());
    EXPECT_EQ(D().auxT, k.seq == 0 ? 0 : 1) << k.seq;
    EXPECT_EQ(D().b_conferir_nota->Caption(), k.botao) << k.seq;
    EXPECT_EQ("&" + D().FecharNota1->Caption(), k.botao) << k.seq << " (menu)";
    EXPECT_EQ(D().b_conferir_nota->Enabled(), k.fechar) << k.seq;
    EXPECT_EQ(D().btnProtocolo->Enabled(), k.protocolo) << k.seq;
    EXPECT_EQ(D().B_Grava->Enabled(), k.grava) << k.seq;
    EXPECT_EQ(!D().DBEdit7->ReadOnly(), k.cabecalhoEditavel) << k.seq;
    EXPECT_EQ(D().TabSheetImpostos->Enabled(), k.impostos) << k.seq;
    EXPECT_TRUE(D().TabSheetItens->Enabled()) << k.seq;
    EXPECT_EQ(D().DBEdit_Categoria->Enabled(), k.categoria) << k.seq;
    EXPECT_EQ(D().DBEdit1->Enabled(), k.fornecedor) << k.seq;
    for (ui::Control* c : std::initializer_list<ui::Control*>{D().b_add_item, D().b_exclui_item, D().b_MarcarTodos,
                                                              D().grd_Itens})
      EXPECT_EQ(c->Enabled(), k.itens) << k.seq << " " << c->Name();
    if (!k.itens) { EXPECT_TRUE(D().b_modifica_item->Enabled()) << k.seq; }
    EXPECT_EQ(D().PageControl1->ActivePage(), D().TabSheetItens) << k.seq;
    // Its tax lines the same, also once the taxes tab is shown (which reopens and re-checks them).
    for (bool naAba : {false, true}) {
      if (naAba) {
        D().PageControl1->SetActivePage(D().TabSheetImpostos);
        D().PageControl1Change(&D());
      }
      for (ui::Control* c : std::initializer_list<ui::Control*>{D().Edit1, D().b_adiciona_tributacao, D().view_Tributacao})
        EXPECT_EQ(c->Enabled(), k.itens) << k.seq << " " << c->Name() << (naAba ? " (aba)" : "");
      if (!k.itens) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{D().b_gera_tributacao, D().b_exclui_tributacao})
          EXPECT_FALSE(c->Enabled()) << k.seq << " " << c->Name() << (naAba ? " (aba)" : "");
      }
    }
    D().PageControl1->SetActivePage(D().TabSheetItens);
    D().PageControl1Change(&D());
    // The review pictures: a new invoice, a closed one and one under analysis.
    const char* foto = k.seq == 0 ? "nova" : k.seq == 2 ? "fechada" : k.seq == 3 ? "analise" : nullptr;
    if (foto) {
      D().resize(1100, 720);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&D(), std::string("TF_Nota_Entrada_Detalhe_Novo-") + foto).empty());
    }
    Q().Cancel();
  }
  D().encontrouDivergencia = true;
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  Q().Edit();
  D().FormShowDetalhe(&D());
  EXPECT_EQ(D().PageControl1->ActivePage(), D().TabSheetConferencia);
  Q().Cancel();
}

// The category's flags are read at each opening; the totals start remembered as stored.
TEST_F(NotaEntradaDetalhe, OpeningReadsTheCategoryAndRemembersTheTotals) {
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1, CONTRATO_DESPESA = 1,"
      " VALIDA_COMISSAO_COMPRA = 1, OBRIGATORIO_TITULO_PAGAR = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 2");
  Insere({.seq = 1, .categoria = 2});
  Insere({.seq = 2});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 900, DESCONTOS = 12, DESPESAS_ACESSORIAS = 7");
  Lista();
  D().MainTable = &Q();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  Q().Edit();
  D().FormShowDetalhe(&D());
  EXPECT_EQ(D().solicita_boletim_ocorrencia, 1);
  EXPECT_EQ(D().contrato_despesa, 1);
  EXPECT_TRUE(D().valida_comissao_compra);
  EXPECT_FALSE(D().valida_comissao);
  EXPECT_EQ(D().obriga_ordem_compra, 1);
  EXPECT_EQ(D().vObrigatorioTituloPagar, 1);
  EXPECT_EQ(D().old_total_produtos, 900);
  EXPECT_EQ(D().new_descontos, 12);
  EXPECT_EQ(D().old_despesas_acessorias, 7);
  EXPECT_EQ(D().numero_antigo, 1);
  Q().Cancel();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
  Q().Edit();
  D().FormShowDetalhe(&D());
  EXPECT_EQ(D().solicita_boletim_ocorrencia, 0);
  EXPECT_EQ(D().contrato_despesa, 0);
  EXPECT_FALSE(D().valida_comissao_compra);
  Q().Cancel();
}

// Closing an invoice whose category uses export invoices asks when their expenses do not add up
// to the invoice's total (100): "Não" keeps the form, "Sim" closes; adding up, nothing is asked.
TEST_F(NotaEntradaDetalhe, ClosingAsksWhenTheExportInvoicesDoNotAddUpToTheTotal) {
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_INVOICE)"
      " VALUES (6, 'Importação', 1, 1)");
  Insere({.seq = 1, .categoria = 6, .chave = Chave(1, 1, hoje)});
  Lista();
  lista->btnLocalizaClick(lista->btnLocaliza);
  const struct {
    double soma;
    const char* pergunta;  // nullptr: none
    int resposta;
    bool fecha;
  } casos[] = {{60, "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?",
                ui::mrNo, false},
               {60, "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?",
                ui::mrYes, true},
               {100, nullptr, 0, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.soma) + " " + std::to_string(c.resposta));
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
    ASSERT_TRUE(D().TabInvoice->TabVisible());
    D().valor_total_invoice = db::Value(c.soma);
    if (c.pergunta) Espera(c.pergunta, c.resposta);
    ui::CloseAction acao = ui::CloseAction::Hide;
    D().FormCloseDetalhe(&D(), acao);
    EXPECT_EQ(acao != ui::CloseAction::None, c.fecha);
    if (Q().State() != db::DataSetState::Browse) Q().Cancel();
  }
}

// Choosing the items tab reads the items again (one written meanwhile shows), starts the search
// again by code and empty, and shows the remittance column only for a category that notes it.
TEST_F(NotaEntradaDetalhe, TheItemsTabReadsTheItemsAgainAndStartsItsSearchOver) {
  Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
  Lista();
  lista->btnLocalizaClick(lista->btnLocaliza);
  D().MainTable = &Q();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  Q().Edit();
  D().FormShowDetalhe(&D());
  D().AbreItens();
  const int antes = D().Q_Item_Entrada.RecordCount();
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA)"
      " VALUES (7, 'Farelo de soja', 'Farelo de soja', 'M', 'KG')");
  Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA)"
      " VALUES (501, 'Almoxarifado Central', 'P', 1, 1)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " CODIGO_ALMOXARIFADO, QUANTIDADE, VALOR_TOTAL) VALUES (901, 1, 7, 501, 1, 10)");
  D().cbCampoPesq->SetItemIndex(1);
  D().edtPesq->SetText("farelo");
  for (int remessa : {0, 1}) {
    SCOPED_TRACE(remessa);
    D().vRealizaApontamentoRetornoNotaRemessa = remessa;
    D().PageControl1->SetActivePage(D().TabSheetItens);
    D().PageControl1Change(D().PageControl1);
    EXPECT_EQ(D().Q_Item_Entrada.RecordCount(), antes + 1);
    EXPECT_EQ(D().cbCampoPesq->Text(), "Código");
    EXPECT_EQ(D().edtPesq->Text(), "");
    ASSERT_NE(D().view_ItensEntradaNOTA_REMESSA, nullptr);
    EXPECT_EQ(D().view_ItensEntradaNOTA_REMESSA->Visible(), remessa == 1);
  }
  Q().Cancel();
}

// Choosing the items tab of an invoice without items (items generated) or the financial tab saves
// the header first, unless the invoice is closed; a save the checks refuse stops the tab change.
TEST_F(NotaEntradaDetalhe, ChoosingATabSavesTheHeaderBeforeGenerating) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET GERAR_ITEM_ENTRADA = 1");
  Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
  Insere({.seq = 2, .situacao = "F", .chave = Chave(2, 1, hoje)});
  Insere({.seq = 3});  // model 55 without its key: the checks refuse its save
  Lista();
  for (ui::CheckBox* c : {lista->CkbFechadas, lista->CkbCanceladas}) c->SetChecked(true);
  lista->btnLocalizaClick(lista->btnLocaliza);
  const auto observacao = [this](int seq) {
    return Valor("SELECT OBSERVACOES FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s", {{"s", seq}});
  };
  const auto escolhe = [this](int seq, ui::TabSheet* aba, const char* texto) {
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    Q().Edit();
    D().FormShowDetalhe(&D());
    C("OBSERVACOES").SetAsString(texto);
    D().PageControl1->SetActivePage(aba);
    D().PageControl1Change(D().PageControl1);
  };
  escolhe(1, D().TabSheetItens, "conferida no recebimento");
  EXPECT_EQ(observacao(1).AsString(), "conferida no recebimento");
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  EXPECT_EQ(D().Q_VerificaNotasReferenciadas.FieldByName("REFERENCIADA").AsFloat(), 0);
  Q().Cancel();
  escolhe(1, D().TabSheetCusto, "paga em duas vezes");
  EXPECT_EQ(observacao(1).AsString(), "paga em duas vezes");
  Q().Cancel();
  escolhe(2, D().TabSheetItens, "fechada");
  EXPECT_TRUE(observacao(2).IsNull());
  Q().Cancel();
  escolhe(1, D().TabSheetImpostos, "só impostos");
  EXPECT_EQ(observacao(1).AsString(), "paga em duas vezes");
  Q().Cancel();
  Espera("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!");
  EXPECT_THROW(escolhe(3, D().TabSheetCusto, "recusada"), ui::EAbort);
  EXPECT_TRUE(observacao(3).IsNull());
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The freight bill's links: a number that matches one invoice of the supplier links it; one that
// matches two asks which; an invoice entered on another day asks before it is linked; a number
// that matches none is refused; a deletion removes only the link.
TEST_F(NotaEntradaDetalhe, FreightLinksFindTheCarriedInvoices) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(app.get());
  Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
  Insere({.seq = 2, .numero = 700, .fornecedor = 11});
  Insere({.seq = 3, .numero = 800, .fornecedor = 11});
  Insere({.seq = 4, .numero = 800, .fornecedor = 11, .especie = "NF"});  // the same number on paper
  Insere({.seq = 5, .numero = 900, .fornecedor = 11, .entrada = hoje - 3});
  Lista();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  D().MainTable = &Q();
  Q().Edit();
  D().FormShowDetalhe(&D());
  const auto links = [this] {
    std::string s;
    auto st = session->Prepare("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_MAT.FRETE_NOTA_ENTRADA"
                               " WHERE SEQUENCIAL_NOTA_FRETE = 1 ORDER BY SEQUENCIAL_FRETE_NOTA_ENTRADA");
    while (st.Step()) s += st.Column(0).AsString() + ",";
    return s;
  };
  const auto liga = [this](int numero, bool gravada) {
    dialogs->On("TF_Nota_Entrada_Frete_Novo", [&](ui::Form& form) {
      auto& f = static_cast<TF_Nota_Entrada_Frete_Novo&>(form);
      EXPECT_EQ(f.Caption(), "Rateio de Frete");
      f.MainTable->FieldByName("CODIGO_FORNECEDOR").SetAsFloat(11);
      f.DBEdit1Exit(f.DBEdit1);
      EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL").AsString(), "Insumos Parados ME");
      f.MainTable->FieldByName("NOTA_ENTRADA").SetAsFloat(numero);
      if (numero == 700) {
        ui::Application::ProcessMessages();
        EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_Frete_Novo").empty());
      }
      if (gravada) {
        f.Grava();
        return ui::mrOk;
      }
      EXPECT_THROW(f.Grava(), ui::EAbort);
      f.MainTable->Cancel();  // the clerk gives the link up
      return ui::mrCancel;
    });
    D().B_Adiciona_NotaClick(D().B_Adiciona_Nota);
  };
  liga(700, true);
  EXPECT_EQ(links(), "2,");
  // The supplier edit left as the dialog closes, after the save, changes nothing.
  EXPECT_NO_THROW(F_Nota_Entrada_Frete_Novo->DBEdit1Exit(F_Nota_Entrada_Frete_Novo->DBEdit1));
  EsperaCaixa("Existe  mais de uma Nota de Entrada com o Número 800 cadastrada para este Fornecedor\nPor favor clique "
              "em OK e selecione a Nota desejada",
              "Atenção");
  dialogs->On("TF_PesquisaGlobal2", [](ui::Form& form) {
    auto& p = static_cast<TF_PesquisaGlobal2&>(form);
    p.DBGrid1->DataSource()->GetDataSet()->Locate("Sequencial", db::Value(4));
    return ui::mrOk;
  });
  liga(800, true);
  EXPECT_EQ(links(), "2,4,");
  // The question names the freight bill's entry date, the date it compares, not its issue date.
  // (The access key follows the issue date, which may fall in the month before.)
  C("DATA_EMISSAO").SetAsDateTime(hoje - 5);
  C("CHAVE_ACESSO_NFE").SetAsString(Chave(1, 1, hoje - 5));
  Espera("A nota entrada 900 a qual irá fazer o rateio possui data entrada " + db::DateToStr(hoje - 3) +
             " diferente da nota do frete " + db::DateToStr(hoje) + ", deseja prosseguir ?",
         ui::mrNo);
  liga(900, false);
  Espera("Nota de Entrada não encontrada para este Fornecedor! Informe o Fornecedor e o Número de uma Nota "
         "cadastrada.");
  liga(999, false);
  EXPECT_EQ(links(), "2,4,");
  ASSERT_TRUE(D().Q_Frete_Nota.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
  EXPECT_EQ(D().Q_Frete_Nota.FieldByName("NOTA_ENTRADA").AsFloat(), 700);
  EXPECT_EQ(D().Q_Frete_Nota.FieldByName("VALOR_TOTAL").DisplayText(), "100,00");
  Espera("Deseja excluir registro?", ui::mrYes);
  D().B_Exclui_NotaClick(D().B_Exclui_Nota);
  EXPECT_EQ(links(), "4,");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2"), 1);
  EXPECT_EQ(messages->Pending(), 0u);
}

// Once an invoice has an item or a payable title its identity is locked: number, document,
// complement, party, CNPJ, currency, species, series and both dates; without either, only what a
// stored invoice never changes (number and currency) stays locked: its entry date may be typed.
TEST_F(NotaEntradaDetalhe, ItemsOrTitlesLockTheInvoicesIdentity) {
  Insere({.seq = 1});
  Insere({.seq = 2});
  Insere({.seq = 3});
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 2)");
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (70, 1, '3-1', 3)");
  Lista();
  D().MainTable = &Q();
  for (const auto& [seq, travada] : {std::pair{1, false}, std::pair{2, true}, std::pair{3, true}}) {
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    Q().Edit();
    D().FormShowDetalhe(&D());
    for (ui::Control* c : std::initializer_list<ui::Control*>{D().DBEdit25, D().DBEdit30, D().DBEdit1, D().DBEdtCNPJPessoa,
                                                              D().DBEdit2, D().DBEdit_Serie, D().DBDateEdit_Emissao,
                                                              D().DBDateEdit_Entrada})
      EXPECT_EQ(c->Enabled(), !travada) << seq << " " << c->Name();
    EXPECT_EQ(D().DBDateEdit_Emissao->ReadOnly(), travada) << seq;
    EXPECT_EQ(D().DBDateEdit_Entrada->ReadOnly(), travada) << seq;
    if (travada) { EXPECT_FALSE(D().DBEdit4->Enabled()) << seq; }
    EXPECT_FALSE(D().DBEdit31->Enabled()) << seq;
    Q().Cancel();
  }
  // A new invoice types its number.
  Q().Insert();
  D().FormShowDetalhe(&D());
  EXPECT_TRUE(D().DBEdit4->Enabled());
  EXPECT_TRUE(D().DBEdit31->Enabled());
  Q().Cancel();
}

// What the opening takes from outside the invoice: the VAT caption of a company of country 5860,
// the document and complement-number fields of the configuration, the freight letter the invoice
// came from; an imported invoice keeps its key and transport but its IPI may be typed.
TEST_F(NotaEntradaDetalhe, OpeningFollowsCompanyConfigurationAndOrigin) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860, VISUALIZA_NUMERO_COMPLEMENTO = 1,"
      " DOCUMENTO_NOTA_ENTRADA = 1");
  Insere({.seq = 1});
  Insere({.seq = 2});
  Insere({.seq = 3});
  Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, VALOR_PRESTACAO_SERVICO_TOTAL)"
      " VALUES (9, 1, '2', 30250, 1650)");
  Sql("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO) VALUES (5, 9, 1320)");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_CARTA_FRETE = 5, ORIGEM = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, MASCARA_NUMERO_DOCUMENTO) VALUES (1, '000-000-0000000')");
  Lista();
  D().MainTable = &Q();
  const auto abre = [this](int seq) {
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  };
  abre(1);
  EXPECT_EQ(D().GrIcmsIpi->Caption(), "IVA");
  EXPECT_EQ(D().view_ItensEntradaVALOR_TOTAL->Caption(), "IVA");
  EXPECT_TRUE(D().DBEdit25->Visible());
  EXPECT_EQ(D().DBEdit25->Left(), 240);
  EXPECT_TRUE(D().DBEdit30->Visible());
  EXPECT_EQ(D().DBEdit30->Left(), 316);
  EXPECT_TRUE(D().Label29->Visible());
  ASSERT_TRUE(D().gbCartaFrete->Visible());
  EXPECT_EQ(D().Q_CartaFrete.FieldByName("NUMERO_CARTA_FRETE").AsFloat(), 230250);
  EXPECT_EQ(D().Q_CartaFrete.FieldByName("VALOR_CTE").DisplayText(), db::FormatFloat("##,###,##0.00", 1650));
  EXPECT_EQ(D().Q_CartaFrete.FieldByName("EMPRESA_CTE").AsString(), "1 - Frigorifico Talvo Ltda");
  // Origin 'R' disables the purchase orders' group, which the opening's last step, for every
  // invoice not under analysis, enables again with every group.
  EXPECT_TRUE(D().GroupBox1->Enabled());
  EXPECT_FALSE(D().DBEdit_ChaveAcessoNFe->ReadOnly());
  EXPECT_EQ(C("NOTA_ENTRADA").DisplayFormat, "000-000-0000000");
  Q().Cancel();
  // A foreign supplier's invoice number is shown without the company's mask.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET TIPO_ENTIDADE = 'E' WHERE ID_ENTIDADE = 100");
  Q().Close();
  Q().Open();
  abre(1);
  EXPECT_EQ(C("NOTA_ENTRADA").DisplayFormat, "");
  EXPECT_EQ(C("NOTA_ENTRADA").EditMask, "");
  Sql("UPDATE TALVO_VEN.ENTIDADE SET TIPO_ENTIDADE = NULL WHERE ID_ENTIDADE = 100");
  Q().Close();
  Q().Open();

  abre(2);
  EXPECT_FALSE(D().gbCartaFrete->Visible());
  EXPECT_TRUE(D().GroupBox1->Enabled());
  EXPECT_TRUE(D().DBEdit_ChaveAcessoNFe->ReadOnly());
  EXPECT_TRUE(D().DBEdit_Placa->ReadOnly());
  EXPECT_TRUE(D().DBEdit27->Enabled());
  EXPECT_FALSE(D().DBEdit27->ReadOnly());
  Q().Cancel();

  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 1058, VISUALIZA_NUMERO_COMPLEMENTO = 0,"
      " DOCUMENTO_NOTA_ENTRADA = 0");
  lista->Q_ConfigTalvo.Close();
  lista->Q_ConfigTalvo.Open();
  abre(3);
  EXPECT_EQ(D().GrIcmsIpi->Caption(), "ICMS/IPI/PIS/COFINS/ISS");
  EXPECT_FALSE(D().DBEdit25->Visible());
  EXPECT_FALSE(D().Label29->Visible());
  EXPECT_FALSE(D().DBEdit30->Visible());
  EXPECT_EQ(D().DBEdit30->Left(), 240);
  EXPECT_FALSE(D().DBEdit_ChaveAcessoNFe->ReadOnly());
  Q().Cancel();
}

// Closing an invoice left with divergences asks first: No keeps it on the form in edit state; a
// closed form shows the list the stored invoice. Save and next keeps an invoice with divergences
// on the form and starts a new invoice after any other.
TEST_F(NotaEntradaDetalhe, ClosingAndSaveAndNext) {
  // Invoice 1's category requires payables it lacks: closing it again leaves it with divergences.
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA,"
      " OBRIGATORIO_TITULO_PAGAR) VALUES (6, 'Compra com título', 1, 1)");
  dialogs->On("TF_Consulta_Divergencia_Detalhe_Novo", [](ui::Form&) { return ui::mrOk; });
  Insere({.seq = 1, .situacao = "D", .categoria = 6, .chave = Chave(1, 1, hoje)});
  Insere({.seq = 2, .chave = Chave(2, 1, hoje)});
  Lista();
  D().MainTable = &Q();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  Q().Edit();
  D().FormShowDetalhe(&D());
  ui::CloseAction acao = ui::CloseAction::Hide;
  Espera("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", ui::mrNo);
  D().FormCloseDetalhe(&D(), acao);
  EXPECT_EQ(acao, ui::CloseAction::None);
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  D().B_NovoClickDetalhe(D().B_Novo);
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  EXPECT_EQ(C("SEQUENCIAL_NOTA_ENTRADA").AsInteger(), 1);
  Q().Cancel();
  acao = ui::CloseAction::Hide;
  Espera("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", ui::mrYes);
  D().FormCloseDetalhe(&D(), acao);
  EXPECT_NE(acao, ui::CloseAction::None);

  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET OBSERVACOES = 'de outra mesa' WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
  acao = ui::CloseAction::Hide;
  D().FormCloseDetalhe(&D(), acao);
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
  EXPECT_EQ(C("OBSERVACOES").AsString(), "de outra mesa");

  Q().Edit();
  D().FormShowDetalhe(&D());
  C("OBSERVACOES").SetAsString("gravada antes da próxima");
  D().B_NovoClickDetalhe(D().B_Novo);
  EXPECT_EQ(Valor("SELECT OBSERVACOES FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2").AsString(),
            "gravada antes da próxima");
  EXPECT_EQ(Q().State(), db::DataSetState::Insert);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The lookups of the transport page and of a freight link write the pick and run the code's exit,
// as typing the code does; a cancelled lookup changes nothing.
TEST_F(NotaEntradaDetalhe, LookupsWriteThePickAndRunTheExit) {
  if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(app.get());
  Sql("INSERT INTO TALVO_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, DESCRICAO,"
      " UTILIZA_PLACA) VALUES (1, 'RO', 'Rodoviário', 1), (2, 'AE', 'Aéreo', 0)");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (300, 'Transportes Sul', 1)");
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES"
      " (30, 'Transportes Sul Ltda', 300)");
  Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (50, 'Campo Grande', 'MS'), (51, 'Dourados', 'MS')");
  Insere({.seq = 2, .numero = 700, .fornecedor = 11});
  Insere({.seq = 3, .numero = 701, .fornecedor = 11, .entrada = hoje - 1});
  Abre();
  D().FormShowDetalhe(&D());
  const auto escolhe = [this](const char* dialogo, const char* coluna, const db::Value& valor) {
    dialogs->On(dialogo, [=](ui::Form& f) {
      db::DataSet* ds = nullptr;
      if (auto* p = dynamic_cast<TF_PesquisaGlobal*>(&f)) ds = &p->Query;
      if (auto* p = dynamic_cast<TF_PesquisaGlobal2*>(&f)) ds = p->DBGrid1->DataSource()->GetDataSet();
      if (auto* p = dynamic_cast<TF_PesquisaGlobal5*>(&f)) ds = p->DBGrid1->DataSource()->GetDataSet();
      EXPECT_TRUE(ds && ds->Locate(coluna, valor)) << dialogo << " " << coluna;
      return ui::mrOk;
    });
  };
  escolhe("TF_PesquisaGlobal", "Código", db::Value("AE"));
  D().b_modalidadeClick(D().b_modalidade);
  EXPECT_EQ(C("CODIGO_MODALIDADE_TRANSPORTE").AsString(), "AE");
  EXPECT_EQ(C("DESCRICAO_MODALIDADE_TRANSP").AsString(), "Aéreo");
  EXPECT_FALSE(D().DBEdit_Placa->Visible());
  escolhe("TF_PesquisaGlobal", "Código", db::Value(30));
  D().b_transportadoraClick(D().b_transportadora);
  EXPECT_EQ(C("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 30);
  EXPECT_EQ(C("RAZAO_SOCIAL").AsString(), "Transportes Sul Ltda");
  escolhe("TF_PesquisaGlobal5", "Código", db::Value(51));
  D().btnCidadeDestinoClick(D().btnCidadeDestino);
  EXPECT_EQ(C("CID_DEST_DESC").AsString(), "Dourados");
  dialogs->On("TF_PesquisaGlobal5", [](ui::Form&) { return ui::mrCancel; });
  D().btnCidadeOrigemClick(D().btnCidadeOrigem);
  EXPECT_TRUE(C("ORIGEM_FRETE").IsNull());

  // A freight link: the supplier picked names it and opens its invoices' lookup, latest first.
  dialogs->On("TF_Nota_Entrada_Frete_Novo", [&](ui::Form& form) {
    auto& f = static_cast<TF_Nota_Entrada_Frete_Novo&>(form);
    escolhe("TF_PesquisaGlobal2", "Código", db::Value(11));
    f.b_fornecedorClick(f.b_fornecedor);
    EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL").AsString(), "Insumos Parados ME");
    EXPECT_TRUE(f.b_Nota->Enabled());
    std::string ofertas;
    dialogs->On("TF_PesquisaGlobal2", [&](ui::Form& p) {
      db::DataSet& ds = *static_cast<TF_PesquisaGlobal2&>(p).DBGrid1->DataSource()->GetDataSet();
      for (ds.First(); !ds.Eof(); ds.Next()) ofertas += ds.FieldByName("Nota Entrada").AsString() + ",";
      EXPECT_TRUE(ds.Locate("Nota Entrada", db::Value(701)));
      return ui::mrOk;
    });
    f.b_NotaClick(f.b_Nota);
    EXPECT_EQ(ofertas, "700,701,");
    EXPECT_EQ(f.MainTable->FieldByName("NOTA_ENTRADA").AsInteger(), 701);
    f.MainTable->Cancel();
    return ui::mrCancel;
  });
  D().B_Adiciona_NotaClick(D().B_Adiciona_Nota);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

}  // namespace
}  // namespace nota_entrada_teste
