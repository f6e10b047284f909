// The item screen's lower tabs of a received material and a purchased service: the batches of a
// material controlled by batch and validity, the social-security withholding of a service with the
// processes that suspend part of it, the import's intermediary, exporter and additions; and the
// database routines behind them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <functional>
#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Processos.h"

namespace nota_entrada_teste {
namespace {

using Tela = TF_Nota_Entrada_Detalhe_Item_Novo;

class NotaEntradaItemLote : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("UPDATE TALVO_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 55 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 55");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma'),"
        " ('CX', 'Caixa'), ('UN', 'Unidade')");
    // Seed bought by the kilo, sold in boxes of 10 kg and by the kilo; a cleaning service.
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " UTILIZA_LOTE_VALIDADE) VALUES (9, 'Semente de capim', 'Semente de capim', 'M', 'KG', 'S'),"
        " (8, 'Limpeza industrial', 'Limpeza industrial', 'S', 'UN', 'N')");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (1, 9, 'CX', 10)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
        " QUANTIDADE_EMBALAGEM, CODIGO_MATERIAL) VALUES (901, 'SEM10', 'Semente caixa 10 kg', 'CX', 10, 9),"
        " (902, 'SEM01', 'Semente a granel', 'KG', 1, 9)");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Almoxarifado Central', 'P', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, 9, 1), (501, 8, 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('040', 'Isenta', 2, 0, 0, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'Entrada não tributada', 'E', 2)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('70', 'Sem incidência', 'E', 2, 0)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1102', 'Compra para comercialização', 'E', 'E')");
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::Form::Create<TF_PesquisaGlobal>(app.get());
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::Form::Create<TF_PesquisaGlobal5>(app.get());
  }

  // Invoice 1 with one item of the material: 50 kg of seed, or the service of 1000 with 50 of
  // expenses and 20 of the invoice's discount.
  void Nota(int material) {
    Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000, DESCONTOS = :n, DESPESAS_ACESSORIAS = :d",
        {{"n", material == 9 ? 0 : 20}, {"d", material == 9 ? 0 : 50}});
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, QUANTIDADE,"
        " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, DESPESAS_ACESSORIAS, DESCONTO_NOTA,"
        " CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS,"
        " CODIGO_NATUREZA_OPERACAO, UTILIZACAO)"
        " VALUES (1, 1, :m, 501, :q, :u, :q2, :q3, :p, 1000, 1000, :d, :n, '040', 2, '03', '70', '1102', 'C')",
        {{"m", material}, {"q", material == 9 ? 50 : 1}, {"q2", material == 9 ? 50 : 1}, {"q3", material == 9 ? 50 : 1}, {"u", material == 9 ? "KG" : "UN"},
         {"p", material == 9 ? 20 : 1000}, {"d", material == 9 ? 0 : 50}, {"n", material == 9 ? 0 : 20}});
  }
  void Abre(const std::function<void(Tela&)>& acao) {
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
      Tela& t = static_cast<Tela&>(f);
      acao(t);
      t.MainTable->CancelUpdates();
      if (t.MainTable->State() != db::DataSetState::Browse) t.MainTable->Cancel();
      return ui::mrCancel;
    });
    ASSERT_FALSE(D().Q_Item_Entrada.IsEmpty());
    F_Nota_Entrada_Detalhe_Item_Novo->AlteraRegistro(D().Q_Item_Entrada);
  }
  static void Poe(Tela& t, const char* campo, const db::Value& v) { t.MainTable->FieldByName(campo).SetValue(v); }
  static double F(Tela& t, const char* campo) { return t.MainTable->FieldByName(campo).AsFloat(); }
  static void Digita(ui::DBEdit* e, Tela& t, const char* campo, const db::Value& v) {
    Poe(t, campo, v);
    e->Refresh();
    if (e->OnExit) e->OnExit(e);
  }
  static void Foto(ui::Form* f, const std::string& nome) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(f, nome).empty());
  }
  // "Adiciona" on the batch tab with the product the lookup offers by that code; the codes offered.
  std::string AdicionaLote(Tela& t, const char* produto) {
    std::string oferecidos;
    dialogs->On("TF_PesquisaGlobal", [&](ui::Form& p) {
      auto& q = static_cast<TF_PesquisaGlobal&>(p).Query;
      const db::Field* codigo = q.FindField("Código") ? q.FindField("Código") : q.FindField("Codigo");
      for (q.First(); !q.Eof(); q.Next()) oferecidos += codigo->AsString() + ",";
      EXPECT_TRUE(q.Locate(codigo->FieldName(), db::Value(produto)));
      return ui::mrOk;
    });
    t.b_AdicionaLoteClick(t.b_AdicionaLote);
    return oferecidos;
  }
  std::string Lotes() {
    std::string s;
    auto st = session->Prepare("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, NUMERO_LOTE_FABRICA FROM TALVO_MAT.LOTE_VALIDADE"
                               " WHERE SEQUENCIAL_ITEM_ENTRADA = 1 ORDER BY ID_LOTE_VALIDADE");
    while (st.Step())
      s += st.Column(0).AsString() + ":" + db::FormatFloat("0.###", st.Column(1).AsFloat()) + ":" +
           (st.Column(2).IsNull() ? "-" : st.Column(2).AsString()) + ";";
    return s;
  }
};

// The batch "Adiciona" appends is stored at 0 without the field checks; the checks hold for every
// later post of the batches (the clerk's edits after "Adiciona" included), each naming its column.
TEST_F(NotaEntradaItemLote, OnlyTheBatchAdicionaAppendsSkipsTheChecks) {
  Nota(9);
  Abre([&](Tela& t) {
    ASSERT_TRUE(t.TabLoteValidade->TabVisible());
    t.PageControl1->SetActivePage(t.TabLoteValidade);
    // The material has products in other units than its own: only those are offered.
    EXPECT_EQ(AdicionaLote(t, "SEM10"), "SEM10,");
    EXPECT_EQ(Lotes(), "901:0:-;");
    ASSERT_EQ(t.Q_LoteValidade.RecordCount(), 1);
    EXPECT_EQ(t.Q_LoteValidade.FieldByName("DESCRICAO_UNIDADE_MEDIDA").AsString(), "Caixa");
    EXPECT_EQ(t.DBGrid2->FocusedColumnIndex(), 4);
    const struct {
      double quantidade;
      double validade;  // days from today; -1: none
      const char* lote;
      const char* mensagem;
      int coluna;
    } casos[] = {{0, 30, "L-0412", "Quantidade do Lote não pode ser zero! ", 4},
                 {2, -1, "L-0412", "Data de Validade não pode ser nula! ", 5},
                 {2, 30, nullptr, "Número do Lote não pode ser nulo! ", 6},
                 {2, 0, "L-0412", "Data de Validade tem que ser maior que a Data Atual !", 5}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.mensagem);
      t.DBGrid2->SetFocusedColumnIndex(0);
      t.Q_LoteValidade.Edit();
      t.Q_LoteValidade.FieldByName("QUANTIDADE").SetAsFloat(c.quantidade);
      if (c.validade < 0)
        t.Q_LoteValidade.FieldByName("DATA_VALIDADE").Clear();
      else
        t.Q_LoteValidade.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + c.validade);
      if (c.lote)
        t.Q_LoteValidade.FieldByName("NUMERO_LOTE_FABRICA").SetAsString(c.lote);
      else
        t.Q_LoteValidade.FieldByName("NUMERO_LOTE_FABRICA").Clear();
      Espera(c.mensagem);
      EXPECT_THROW(t.Q_LoteValidade.Post(), ui::EAbort);
      EXPECT_EQ(t.DBGrid2->FocusedColumnIndex(), c.coluna);
      t.Q_LoteValidade.Cancel();
      EXPECT_EQ(Lotes(), "901:0:-;");
    }
    // A complete batch is stored at once: 2 boxes are 20 kg of the item's 50.
    t.Q_LoteValidade.Edit();
    t.Q_LoteValidade.FieldByName("QUANTIDADE").SetAsFloat(2);
    t.Q_LoteValidade.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 180);
    t.Q_LoteValidade.FieldByName("NUMERO_LOTE_FABRICA").SetAsString("L-0412");
    t.Q_LoteValidade.Post();
    EXPECT_EQ(Lotes(), "901:2:L-0412;");
    EXPECT_EQ(t.DBTxtTotalLote->Text(), "20,000");
    // A second "Adiciona" stores its own empty batch; after "Modifica" an empty quantity is refused.
    AdicionaLote(t, "SEM10");
    EXPECT_EQ(Lotes(), "901:2:L-0412;901:0:-;");
    t.b_ModificaLoteClick(t.b_ModificaLote);
    EXPECT_EQ(t.Q_LoteValidade.State(), db::DataSetState::Edit);
    Espera("Quantidade do Lote não pode ser zero! ");
    EXPECT_THROW(t.Q_LoteValidade.Post(), ui::EAbort);
    // Two batches above the stock quantity: the second is stored and the clerk told.
    t.Q_LoteValidade.FieldByName("QUANTIDADE").SetAsFloat(4);
    t.Q_LoteValidade.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 90);
    t.Q_LoteValidade.FieldByName("NUMERO_LOTE_FABRICA").SetAsString("L-0413");
    Espera("Quantidade do Lote não pode ser maior que a Quantidade da Nota !");
    EXPECT_THROW(t.Q_LoteValidade.Post(), ui::EAbort);
    EXPECT_EQ(Lotes(), "901:2:L-0412;901:4:L-0413;");
    EXPECT_EQ(t.DBTxtTotalLote->Text(), "60,000");
    // The screen does not close on batches that disagree with the item.
    Espera("Quantidade da Nota divergente da Quantidade do Lote!");
    ui::CloseAction acao = ui::CloseAction::Free;
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::None);
    // Three boxes make the 50 kg with the first batch.
    t.b_ModificaLoteClick(t.b_ModificaLote);
    t.Q_LoteValidade.FieldByName("QUANTIDADE").SetAsFloat(3);
    t.Q_LoteValidade.Post();
    EXPECT_EQ(t.DBTxtTotalLote->Text(), "50,000");
    // The item's save counts the boxes in kilos too: 5 boxes are its 50 kg.
    EXPECT_NO_THROW(t.Grava());
    if (t.MainTable->State() == db::DataSetState::Browse) t.MainTable->Edit();
    t.DBGrid2->SetFocusedColumnIndex(4);
    Foto(&t, "TF_Nota_Entrada_Detalhe_Item_Novo-lote");
    EXPECT_EQ(messages->Pending(), 0u);
  });
}

// The grid alone never creates a batch; leaving "Qtde" posts a batch only when it is complete;
// leaving "N° Lote Fábrica" posts it in any case (its checks then speak).
TEST_F(NotaEntradaItemLote, TheBatchGridPostsCompleteBatchesAsTheClerkLeavesAColumn) {
  Nota(9);
  Sql("INSERT INTO TALVO_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE)"
      " VALUES (TALVO_MAT.SQ_LOTE_VALIDADE.NEXTVAL, 1, 902, 0)");
  Abre([&](Tela& t) {
    ASSERT_EQ(t.Q_LoteValidade.RecordCount(), 1);
    EXPECT_THROW(t.Q_LoteValidade.Append(), ui::EAbort);
    EXPECT_EQ(t.Q_LoteValidade.RecordCount(), 1);
    t.Q_LoteValidade.Edit();
    t.Q_LoteValidade.FieldByName("QUANTIDADE").SetAsFloat(50);
    t.Q_LoteValidade.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 60);
    t.DBGrid2ColExit(4);
    EXPECT_EQ(t.Q_LoteValidade.State(), db::DataSetState::Edit);
    Espera("Número do Lote não pode ser nulo! ");
    EXPECT_THROW(t.DBGrid2ColExit(6), ui::EAbort);
    t.Q_LoteValidade.FieldByName("NUMERO_LOTE_FABRICA").SetAsString("G-77");
    t.DBGrid2ColExit(4);
    EXPECT_EQ(t.Q_LoteValidade.State(), db::DataSetState::Browse);
    EXPECT_EQ(Lotes(), "902:50:G-77;");
    // "Exclui" asks first.
    Espera("Deseja excluir registro?", ui::mrYes);
    t.b_ExcluiLoteClick(t.b_ExcluiLote);
    EXPECT_EQ(Lotes(), "");
    EXPECT_EQ(t.DBTxtTotalLote->Text(), "0,000");
  });
}

// A service's withholding: the base from the item, the rates of the tax type (the gross-revenue
// rate for a supplier taxed on it), 1000 at 11 % is 110,00, the additional one on its three bases,
// the totals less subcontractors and processes; a released withholding keeps what was typed.
TEST_F(NotaEntradaItemLote, TheServiceWithholdingComesFromTheTaxTypeAndItsProcesses) {
  Nota(8);
  Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA,"
      " PERMITIR_TODAS_CATEGORIAS, REINF_ALIQUOTA_CPRB, REINF_ALIQUOTA_PRINCIPAL, REINF_ALIQUOTA_15_ANOS,"
      " REINF_ALIQUOTA_20_ANOS, REINF_ALIQUOTA_25_ANOS) VALUES (50, 'INSS retido 11%', 1, 1, 1, 3.5, 11, 4, 3, 2),"
      " (51, 'IRRF', 1, 0, 1, NULL, 1.5, NULL, NULL, NULL)");
  Sql("INSERT INTO TALVO_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, CODIGO_TIPO_PROCESSO, NUMERO_PROCESSO)"
      " VALUES (1, 1, 2, '50012345620264036000')");
  Sql("INSERT INTO TALVO_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO,"
      " CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO) VALUES (7, 1, 1, '01')");
  Abre([&](Tela& t) {
    // Without the flag the tab's labels and inputs are off; the flag turns them on and opens the typed ones.
    const ui::Label* rotuloBase = t.Find<ui::Label>("lblPrevBase");
    ASSERT_NE(rotuloBase, nullptr);
    EXPECT_FALSE(rotuloBase->Enabled());
    EXPECT_TRUE(t.edtPrevBaseCalculo->ReadOnly());
    // The flag fills the base: merchandise + expenses − discount, or without the discount.
    Poe(t, "PREV_POSSUI_CONTRIBUICAO", db::Value(1));
    t.chkPossuiContribuicao->Refresh();
    t.chkPossuiContribuicaoClick(t.chkPossuiContribuicao);
    EXPECT_EQ(F(t, "PREV_BASE_CALCULO"), 1030);
    EXPECT_TRUE(t.edtPrevBaseCalculo->Enabled());
    EXPECT_FALSE(t.edtPrevBaseCalculo->ReadOnly());
    EXPECT_TRUE(rotuloBase->Enabled());
    EXPECT_TRUE(t.edtPrincipalAliq->ReadOnly()) << "a rate is typed only where the tax type allows it";
    EXPECT_TRUE(t.chkLiberaRetencaoPrincipal->Enabled());
    Poe(t, "PREV_BASE_CALCULO", db::Value(0));
    Poe(t, "NAO_CONSIDERA_DESCONTO", db::Value(1));
    t.cbNaoConsideraDesconto->Refresh();
    t.chkPossuiContribuicaoClick(t.chkPossuiContribuicao);
    EXPECT_EQ(F(t, "PREV_BASE_CALCULO"), 1050);
    // A type that is no withholding of social security is not found.
    Espera("Código tipo imposto informado não foi encontrado.\r Verifique o cadastro de Tipo Imposto!", ui::mrOk);
    Digita(t.edtTipoImposto, t, "CODIGO_TIPO_IMPOSTO", db::Value(51));
    EXPECT_TRUE(t.MainTable->FieldByName("DESCRICAO_TIPO_IMPOSTO").IsNull());
    Espera("Código tipo serviço informado não foi encontrado.", ui::mrOk);
    Digita(t.edtTipoServico, t, "CODIGO_TIPO_SERVICO", db::Value("999"));
    Digita(t.edtTipoServico, t, "CODIGO_TIPO_SERVICO", db::Value("100000001"));
    EXPECT_EQ(t.txtTipoServico->Text(), "Limpeza, conservação ou zeladoria");
    // 1000 at 11 %; 500 at 4 %, 500 at 3 % and 250 at 2 % are 40,00.
    Poe(t, "PREV_BASE_CALCULO", db::Value(1000));
    Digita(t.edtTipoImposto, t, "CODIGO_TIPO_IMPOSTO", db::Value(50));
    EXPECT_EQ(t.txtTipoImposto->Text(), "INSS retido 11%");
    EXPECT_EQ(F(t, "PREV_ALIQUOTA"), 11);
    EXPECT_EQ(F(t, "PREV_RETENCAO_PRINCIPAL"), 110);
    EXPECT_TRUE(t.edtPrincipalAliq->ReadOnly());
    Digita(t.edt15Anos, t, "PREV_BASE_15_ANOS", db::Value(500));
    Digita(t.edt20anos, t, "PREV_BASE_20_ANOS", db::Value(500));
    Digita(t.edt25Anos, t, "PREV_BASE_25_ANOS", db::Value(250));
    EXPECT_EQ(F(t, "PREV_RETENCAO_ADICIONAL"), 40);
    Digita(t.edtPrincipalSub, t, "PREV_RETENCAO_SUBCONTRATADO", db::Value(10));
    // 30 not withheld under a judicial process, through "Detalhes".
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Processos", [&](ui::Form& f) {
      auto& d = static_cast<TF_Nota_Entrada_Detalhe_Item_Processos&>(f);
      EXPECT_EQ(d.FTipo, "P");
      dialogs->On("TF_PesquisaGlobal5", [](ui::Form& p) {
        auto* ds = static_cast<TF_PesquisaGlobal5&>(p).DBGrid1->DataSource()->GetDataSet();
        EXPECT_TRUE(ds->Locate("ID", db::Value(7)));
        return ui::mrOk;
      });
      d.b_add_obj_custo_empenhoClick(d.b_add_obj_custo_empenho);
      EXPECT_EQ(d.qryItemProcesso.FieldByName("DESCRICAO_TIPO_PROCESSO").AsString(), "Judicial");
      d.qryItemProcesso.FieldByName("VALOR").SetAsFloat(30);
      d.qryItemProcesso.Post();
      return ui::mrOk;
    });
    t.lnkPrevProcessoPrincipal->Click();
    EXPECT_EQ(F(t, "PREV_VALOR_PROCESSO_PRINCIPAL"), 30);
    Poe(t, "PREV_VALOR_PROCESSO_ADICIONAL", db::Value(5));
    t.AtualizaTotaisPrevidencia();
    EXPECT_EQ(F(t, "PREV_TOTAL_PRINCIPAL"), 70);
    EXPECT_EQ(F(t, "PREV_TOTAL_ADICIONAL"), 35);
    EXPECT_EQ(F(t, "PREV_TOTAL_GERAL"), 105);
    t.PageControl4->SetActivePage(t.tbPrevidencia);
    Foto(&t, "TF_Nota_Entrada_Detalhe_Item_Novo-previdencia");
    // Released, the typed principal withholding stays through a new calculation; the totals follow.
    Poe(t, "LIBERA_RETENCAO_PRINCIPAL", db::Value(1));
    t.chkLiberaRetencaoPrincipal->Refresh();
    t.chkLiberaRetencaoPrincipalClick(t.chkLiberaRetencaoPrincipal);
    EXPECT_FALSE(t.edtPrincipalRetApurada->ReadOnly());
    Digita(t.edtPrincipalRetApurada, t, "PREV_RETENCAO_PRINCIPAL", db::Value(120));
    Digita(t.edtPrevBaseCalculo, t, "PREV_BASE_CALCULO", db::Value(900));
    EXPECT_EQ(F(t, "PREV_RETENCAO_PRINCIPAL"), 120);
    EXPECT_EQ(F(t, "PREV_TOTAL_PRINCIPAL"), 80);
    Poe(t, "LIBERA_RETENCAO_PRINCIPAL", db::Value(0));
    t.chkLiberaRetencaoPrincipal->Refresh();
    t.chkLiberaRetencaoPrincipalClick(t.chkLiberaRetencaoPrincipal);
    EXPECT_EQ(F(t, "PREV_RETENCAO_PRINCIPAL"), 99);
    // A supplier taxed on its gross revenue gets the CPRB rate.
    Sql("UPDATE TALVO_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = 1 WHERE CODIGO_FORNECEDOR = 10");
    Poe(t, "PREV_BASE_CALCULO", db::Value(1000));
    Digita(t.edtTipoImposto, t, "CODIGO_TIPO_IMPOSTO", db::Value(50));
    EXPECT_EQ(F(t, "PREV_ALIQUOTA"), 3.5);
    EXPECT_EQ(F(t, "PREV_RETENCAO_PRINCIPAL"), 35);
    EXPECT_EQ(messages->Pending(), 0u);
  });
  // The process row stays stored with the item.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_PROCESSO WHERE SEQUENCIAL_ITEM_ENTRADA = 1 AND TIPO = 'P'"
                  " AND VALOR = 30"),
            1);
}

// The box of a closed invoice's item does nothing at all.
TEST_F(NotaEntradaItemLote, TheWithholdingBoxOfAClosedInvoiceDoesNothing) {
  Nota(8);
  Abre([&](Tela& t) {
    t.Cabecalho->MainTable->FieldByName("SITUACAO").SetAsString("F");
    if (t.MainTable->State() == db::DataSetState::Browse) t.MainTable->Edit();
    Poe(t, "PREV_POSSUI_CONTRIBUICAO", db::Value(1));
    t.chkPossuiContribuicao->Refresh();
    EXPECT_THROW(t.chkPossuiContribuicaoClick(t.chkPossuiContribuicao), ui::EAbort);
    EXPECT_TRUE(t.MainTable->FieldByName("PREV_BASE_CALCULO").IsNull());
    EXPECT_FALSE(t.chkLiberaRetencaoPrincipal->Enabled());
  });
}

// The processes a branch that is not an affiliate may use are its head company's; a value is
// required once a process is chosen; a cancelled lookup leaves no row.
TEST_F(NotaEntradaItemLote, TheProcessesDialogOffersTheHeadCompanysProcesses) {
  Nota(8);
  Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA) VALUES (2, 1, 0)");
  Sql("INSERT INTO TALVO_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, CODIGO_TIPO_PROCESSO, NUMERO_PROCESSO)"
      " VALUES (1, 1, 1, '11111111111111111111'), (2, 2, 2, '22222222222222222222')");
  Sql("INSERT INTO TALVO_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO,"
      " CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO) VALUES (11, 1, 1, '01'), (12, 2, 2, '04')");
  TF_Nota_Entrada_Detalhe_Item_Processos d(app.get(), 1, "A", 1);
  d.FormShowProcessos(&d);
  std::string oferecidos;
  bool escolhe = false;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& p) {
    auto* ds = static_cast<TF_PesquisaGlobal5&>(p).DBGrid1->DataSource()->GetDataSet();
    oferecidos.clear();
    for (ds->First(); !ds->Eof(); ds->Next()) oferecidos += ds->FieldByName("ID").AsString() + ",";
    ds->First();
    return escolhe ? ui::mrOk : ui::mrCancel;
  });
  d.b_add_obj_custo_empenhoClick(d.b_add_obj_custo_empenho);
  EXPECT_EQ(oferecidos, "12,");
  EXPECT_TRUE(d.qryItemProcesso.IsEmpty());
  escolhe = true;
  d.b_add_obj_custo_empenhoClick(d.b_add_obj_custo_empenho);
  EXPECT_EQ(d.qryItemProcesso.FieldByName("DESCRICAO_INDICATIVO_SUSPENSAO").AsString(), "Antecipação de Tutela");
  Espera("O valor retido não foi informado");
  EXPECT_THROW(d.qryItemProcesso.Post(), ui::EAbort);
  d.qryItemProcesso.FieldByName("VALOR").SetAsFloat(5);
  d.qryItemProcesso.Post();
  EXPECT_EQ(d.valorTotalDosProcessos(), 5);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_PROCESSO WHERE TIPO = 'A' AND VALOR = 5"), 1);
  // The process number as the courts write it; the typed value in the info colour.
  EXPECT_EQ(d.qryItemProcesso.FieldByName("NUMERO_PROCESSO").DisplayText(), "2222222.22.2222.2.22.2222");
  d.b_add_obj_custo_empenhoClick(d.b_add_obj_custo_empenho);  // a second row: the first is no longer the current one
  d.qryItemProcesso.FieldByName("VALOR").SetAsFloat(1);
  d.qryItemProcesso.Post();
  ASSERT_FALSE(d.grdProcessosItemEntrada->DrawInfo(0, 5).Selected);
  EXPECT_EQ(d.grdProcessosItemEntrada->DrawInfo(0, 5).Background, QApplication::palette().color(QPalette::ToolTipBase));
  EXPECT_NE(d.grdProcessosItemEntrada->DrawInfo(0, 4).Background, QApplication::palette().color(QPalette::ToolTipBase));
  Foto(&d, "TF_Nota_Entrada_Detalhe_Item_Processos");
  EXPECT_EQ(messages->Pending(), 0u);
}

// The import's intermediary and route, the exporter kept by its entity, and the additions, refused
// without a number or a manufacturer.
TEST_F(NotaEntradaItemLote, TheImportDataKeepsItsIntermediaryExporterAndAdditions) {
  Nota(8);
  Abre([&](Tela& t) {
    // An import by order names its intermediary; on its own account the intermediary is cleared.
    t.rgTipoIntermediador->SetItemIndex(2);
    EXPECT_TRUE(t.DBIntermediador->Visible() || !t.isVisible());
    Digita(t.DBIntermediador, t, "IMPORT_ID_ENTIDADE_INTER", db::Value(100));
    EXPECT_EQ(t.MainTable->FieldByName("NOME_INTERMEDIADOR").AsString(), "Agropecuária Boa Vista");
    t.rgTipoIntermediador->SetItemIndex(0);
    EXPECT_TRUE(t.MainTable->FieldByName("IMPORT_ID_ENTIDADE_INTER").IsNull());
    EXPECT_TRUE(t.MainTable->FieldByName("NOME_INTERMEDIADOR").IsNull());
    // The sea route has its surcharge; another route sets it to 0.
    t.rgViaTransporteIntermediador->SetItemIndex(0);
    Poe(t, "IMPORT_VALOR_ADICIONAL_RENOV", db::Value(25));
    t.rgViaTransporteIntermediador->SetItemIndex(3);
    EXPECT_EQ(F(t, "IMPORT_VALOR_ADICIONAL_RENOV"), 0);
    // The exporter is an active supplier, kept by its entity.
    Digita(t.DBEdtExportador, t, "CODIGO_FORNECEDOR_EXPORTADOR", db::Value(12));
    EXPECT_TRUE(t.MainTable->FieldByName("ID_ENTIDADE_EXPORTADOR").IsNull());
    Digita(t.DBEdtExportador, t, "CODIGO_FORNECEDOR_EXPORTADOR", db::Value(10));
    EXPECT_EQ(F(t, "ID_ENTIDADE_EXPORTADOR"), 100);
    EXPECT_EQ(t.DBTxtEsportador->Text(), "Agropecuária Boa Vista");
    Digita(t.DBEdit66, t, "UF_DESEMBARACO", db::Value("sp"));
    EXPECT_EQ(t.DBText17->Text(), "São Paulo");
    // An addition: refused without its number, then without its manufacturer.
    dialogs->On("TF_NotaEntradaDetalheItemAdicao_Novo", [&](ui::Form& f) {
      auto& a = static_cast<TF_NotaEntradaDetalheItemAdicao_Novo&>(f);
      EXPECT_EQ(a.Caption(), "Adição");
      Espera("O campo número adição deve ser informado!");
      EXPECT_THROW(a.Grava(), ui::EAbort);
      a.MainTable->FieldByName("NUMERO_ADICAO").SetAsString("001");
      Espera("Código do Fabricante inválido ou não informado!");
      EXPECT_THROW(a.Grava(), ui::EAbort);
      a.MainTable->FieldByName("CODIGO_FORNECEDOR").SetAsFloat(10);
      a.DBEdtCodFabricante->Refresh();
      a.DBEdtCodFabricanteExit(a.DBEdtCodFabricante);
      a.MainTable->FieldByName("DESCONTO").SetAsFloat(12.5);
      Foto(&a, "TF_NotaEntradaDetalheItemAdicao_Novo");
      a.Grava();
      return ui::mrOk;
    });
    t.SpeedButton12Click(t.SpeedButton12);
    EXPECT_EQ(Valor("SELECT NUMERO_ADICAO || '/' || CODIGO_FABRICANTE FROM TALVO_MAT.ITEM_ENTRADA_ADICAO"
                    " WHERE SEQUENCIAL_ITEM_ENTRADA = 1")
                  .AsString(),
              "1/100");
    t.TS_Importacao->SetTabVisible(true);
    t.AjustaForm();
    t.PageControl1->SetActivePage(t.TS_Importacao);
    t.PageControl2->SetActivePage(t.TabSheet3);
    Foto(&t, "TF_Nota_Entrada_Detalhe_Item_Novo-importacao");
    EXPECT_EQ(messages->Pending(), 0u);
  });
}

// The routines: the withholdings in cents, and a product's quantity in its material's stock unit.
TEST_F(NotaEntradaItemLote, TheWithholdingAndConvertedQuantityRoutines) {
  const struct {
    double base, aliquota, b15, a15, b20, a20, b25, a25, principal, adicional;
  } casos[] = {{1000, 11, 0, 0, 0, 0, 0, 0, 110, 0},
               {333.33, 11, 0, 0, 0, 0, 0, 0, 36.67, 0},
               {1000, 3.5, 500, 4, 500, 3, 250, 2, 35, 40},
               {0, 11, 100.05, 4, 0, 0, 0, 0, 0, 4}};
  db::StoredProc sp(&module_.Database1);
  sp.StoredProcName = "TALVO_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA";
  const char* nomes[] = {"b", "a", "p", "b15", "a15", "b20", "a20", "b25", "a25", "ad"};
  for (const char* n : nomes)
    sp.Params().CreateParam(db::FieldType::Float, n,
                            std::string(n) == "p" || std::string(n) == "ad" ? db::ParamDirection::InputOutput
                                                                            : db::ParamDirection::Input);
  for (const auto& c : casos) {
    const double v[] = {c.base, c.aliquota, 0, c.b15, c.a15, c.b20, c.a20, c.b25, c.a25, 0};
    for (int i = 0; i < 10; ++i) sp.ParamByName(nomes[i]).SetValue(db::Value(v[i]));
    sp.ExecProc();
    EXPECT_DOUBLE_EQ(sp.ParamByName("p").Value().AsFloat(), c.principal) << c.base;
    EXPECT_DOUBLE_EQ(sp.ParamByName("ad").Value().AsFloat(), c.adicional) << c.base;
  }
  const auto convertida = [this](int produto, double quantidade) {
    return Valor("SELECT TALVO_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(:p, :q) FROM DUAL",
                 {{"p", produto}, {"q", quantidade}})
        .AsFloat();
  };
  EXPECT_EQ(convertida(901, 3), 30);  // boxes of 10 kg
  EXPECT_EQ(convertida(902, 7.5), 7.5);  // the material's own unit
  EXPECT_EQ(convertida(999, 3), 0);   // no such product
}

}  // namespace
}  // namespace nota_entrada_teste
