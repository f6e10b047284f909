// The load-list detail in freight mode: which freight buttons the state
// allows, the refusals of "Calcular Frete", the expenses the carrier's table
// proposes, the per-order freight, the ICMS withheld on interstate freight,
// the container's freight, closing and reopening; and the package routines
// that price and spread the freight.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "foundation/U_Login_Confirmacao.h"
#include "billing/tests/FaturamentoTeste.h"
#include "platform/db/Routines.h"
#include "platform/ui/Events.h"

namespace fat {
namespace {

// Load list 10 of company 1 (MS): carrier 5, vehicle 20 (fleet type 1,
// 20 000 kg), sector 3 at 150 km, issuer pays; orders 101 (SP) and 102 (MS)
// of 6 000 and 4 000 kg gross. The carrier's calculation 1 uses destination
// table 1, whose item for the sector is of the type the test chooses.
class FreteRomaneio : public FaturamentoTeste {
public:
  // The rows go in from the outside inwards: entities, carrier, vehicle, sector and clients first,
  // then the load list that names them, then its orders, and last the price table. Tests change
  // single columns of this state, so a new value here shifts many expected amounts.
  void SetUp() override {
    FaturamentoTeste::SetUp();
    // The company's state decides which orders are interstate: with MS, order 101 for the client
    // in SP is, and order 102 for the client in MS is not.
    Sql("UPDATE TALVO_FIS.EMPRESA SET UF = 'MS'");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, TIPO_ENTIDADE) VALUES "
        "(50, 'Transportes Rápidos', 1, 'J'), (70, 'Mercado Bom Preço', 1, 'J'), (71, 'Açougue Central', 1, 'J')");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
        "(5, 50, 'Transportes Rápidos', '11222333000144')");
    Sql("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG) VALUES (1, 'Truck', 20000)");
    Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, ATIVO_INATIVO, CODIGO_TIPO,"
        " CAPACIDADE_CARGA) VALUES (20, 'Volvo FH', 'ABC1D23', 'A', 1, 20000)");
    // The 150 km serve as the trip distance when the load list has no routed distance of its own.
    Sql("INSERT INTO TALVO_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO, DISTANCIA_KM)"
        " VALUES (30, 3, 'Centro', 150)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES "
        "(200, 70, 'Mercado Bom Preço', '33444555000166', 'SP', 'Santos'),"
        "(201, 71, 'Açougue Central', '44555666000177', 'MS', 'Dourados')");
    Sql("INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'Emitente'),"
        "(1, 'Destinatário'), (3, 'Próprio remetente'), (9, 'Sem frete')");
    Parametros(1, db::Value(0));
    // Automatic mode is the starting point, and manual tests switch it off with Automatico(0). The
    // 12 % and the CFOP 5352 are the company's defaults for withheld ICMS, used when an order
    // brings none.
    Sql("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1, FECHAMENTO_FRETE_FATURAMENTO = 1,"
        " RETENCAO_ICMS_FRETE = 1, RETENCAO_ICMS_FRETE_ALIQUOTA = 12, RETENCAO_ICMS_FRETE_CFOP = '5352'");
    // The employee is tied to the database user by USERNAME, which is how the permission to close
    // freight reaches the session that runs the tests.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME,"
        " PERMITE_FECHAMENTO_FRETE_VENDA) SELECT 1, 1, 'Faturista', USER, 1 FROM DUAL");
    Cria({.seq = 10, .placa = "ABC1D23", .uf = "MS", .modalidade = db::Value(0)});
    Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5, CODIGO_VEICULO = 20, CODIGO_SETOR_ENTREGA = 3,"
        " ID_SETOR_ENTREGA = 30, FRETE = 'E', DATA_SAIDA = DATA WHERE SEQUENCIAL_ROMANEIO = 10");
    Pedido(101, 10, "A");
    Pedido(102, 10, "A");
    Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_CLIENTE = 201 WHERE SEQUENCIAL_PEDIDO = 102");
    // The weights give shares of 60 % and 40 % of 10 000 kg, half of what the truck carries. That
    // gap lets the tests tell a price by capacity from a price by weight.
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 6000 WHERE SEQUENCIAL_PEDIDO = 101");
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 4000 WHERE SEQUENCIAL_PEDIDO = 102");
    Sql("INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO, TIPO_CALCULO_FRETE)"
        " VALUES (1, 'Interior MS', 0)");
    // These are the expenses the screen proposes: unloading at 50 per tonne, a toll of 80 that may
    // be changed, and insurance of 20. Nothing is said about changing the unloading, so that stays
    // locked.
    Sql("INSERT INTO TALVO_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, ID_PRECO_FRETE_DESTINO,"
        " UTILIZA_DESPESAS_DESCARGA, VALOR_DESCARGA_TONELADA, UTILIZA_DESPESAS_PEDAGIO, PERMITE_ALTERAR_PEDAGIO,"
        " VALOR_PEDAGIO, VALOR_SEGURO) VALUES (1, 'Padrão', 1, 1, 50, 1, 1, 80, 20)");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA, SEQUENCIAL_TRANSPORTADORA,"
        " CODIGO_EMPRESA, ID_CALCULO_FRETE) VALUES (1, 5, 1, 1)");
    Item("P", 0.10);
  }
  // The detail goes before the billing screen it edits. The global is cleared only if it still
  // points to this test's screen, and before the base class tears down.
  void TearDown() override {
    if (d) ui::Free(d);
    d = nullptr;
    if (F_Faturamento == f) F_Faturamento = nullptr;
    FaturamentoTeste::TearDown();
  }

  // The destination table's item for the sector, with its fleet price.
  void Item(const std::string& tipo, double valor, double pesoMaximo = 0) {
    // Both tables are emptied first, so a test can call this again and reuse the same ids. Rows
    // that refer to fleet price 1, such as the km bonus, then match the new price too.
    Sql("DELETE FROM TALVO_VEN.PRECO_FRETE_DESTINO_ITEM");
    Sql("DELETE FROM TALVO_VEN.PRECO_FRETE_DESTINO_FROTA");
    Sql("INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO,"
        " ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (1, 1, 30, :t)",
        {{"t", tipo}});
    // The price is for fleet type 1, the type of vehicle 20. The maximum weight matters for the
    // fixed-with-bonus type, where the load above it earns the weight bonus.
    Sql("INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA, ID_PRECO_FRETE_DESTINO_ITEM,"
        " TIPO_FROTA, VALOR, PESO_MAXIMO) VALUES (1, 1, 1, :v, :p)",
        {{"v", valor}, {"p", pesoMaximo}});
  }
  // 1 is automatic and 0 is manual. A screen that is already open keeps its mode, so Mostra has to
  // follow.
  void Automatico(int valor) {
    Sql("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = :v", {{"v", valor}});
  }

  // The billing screen on load list 10 with the freight flag, and the detail shown over it.
  TF_Faturamento_Detalhe_Romaneio* Mostra(bool modoFrete = true) {
    // The old detail is freed before the old billing screen because it points into that screen's
    // query. This also lets a loop call Mostra once per case.
    if (d) ui::Free(d);
    d = nullptr;
    // a new billing screen reads the parameters the case set
    if (f) ui::Free(f);
    Abre();
    F_Faturamento = f;
    MarcaSituacoes(true, true, true, true);
    f->b_executaClick(f);
    EXPECT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(10)));
    // The mode has to be on the billing screen before the detail is created. With false the same
    // load list opens as a plain detail, which the closing tests use.
    f->frete = modoFrete;
    d = app->CreateForm<TF_Faturamento_Detalhe_Romaneio>();
    d->MainTable = &f->Q_Romaneio;
    // The row is left in editing, so what a test writes through FieldByName is an unsaved edit
    // until some handler stores it.
    f->Q_Romaneio.Edit();
    d->Show();
    return d;
  }
  // Reads the row on screen, unsaved edits included. Banco below reads what is stored, and many
  // tests compare the two to tell a proposal from a saved value.
  db::Value Linha(const char* campo) { return f->Q_Romaneio.FieldByName(campo).Value(); }
  // A null comes back as 0, so a test that has to tell null from zero asks Valor directly.
  double Banco(const std::string& sql) {
    const db::Value v = Valor(sql);
    return v.IsNull() ? 0.0 : v.AsFloat();
  }

public:
  TF_Faturamento_Detalhe_Romaneio* d = nullptr;
};

// --- buttons by state ---------------------------------------------------------------------------

TEST_F(FreteRomaneio, FreightButtonsFollowModeModalityPermissionAndClosing) {
  struct Caso {
    const char* nome;
    int automatico;
    db::Value modalidade;
    int permite;
    bool fechado;
    bool calcular;
    const char* legenda;
    bool fechar, alterar, aba, painel;
    bool colunasEditaveis;
  };
  // In manual mode the loop below skips the fields calcular, alterar, aba, painel and
  // colunasEditaveis, so their values in those rows state nothing about the screen. The caption
  // and the close button are checked in both modes.
  const Caso casos[] = {
      {"automatic, modality 1", 1, db::Value(1), 1, false, false, "Fechar Frete", false, false, false, true, true},
      {"automatic, modality 0, allowed, open", 1, db::Value(0), 1, false, true, "Fechar Frete", true, true, true, true,
       true},
      {"automatic, modality 0, allowed, closed", 1, db::Value(0), 1, true, false, "Reabrir Frete", true, false, false,
       false, false},
      {"automatic, modality 0, not allowed", 1, db::Value(0), 0, false, false, "Fechar Frete", false, false, false,
       false, true},
      {"manual, modality 0, allowed, open", 0, db::Value(0), 1, false, false, "Fechar Frete", true, false, true, true,
       true},
      {"manual, modality 0, allowed, closed", 0, db::Value(0), 1, true, false, "Reabrir Frete", true, false, true, true,
       true},
      {"manual, modality 0, not allowed", 0, db::Value(0), 0, false, false, "Fechar Frete", false, false, true, true,
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Automatico(c.automatico);
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = :p", {{"p", c.permite}});
    // The closing date alone makes the freight closed here; a null Value clears it again for the
    // next open case.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = :m, DATA_FECHAMENTO_FRETE = :d",
        {{"m", c.modalidade}, {"d", c.fechado ? db::Value(hoje) : db::Value()}});
    // The screen is rebuilt for each case, since the parameter, the permission and the load list
    // have just changed in the database.
    Mostra();
    // the manual mode leaves the buttons it does not rule as the screen built them
    if (c.automatico == 1) { EXPECT_EQ(d->b_CalcularFrete->Enabled(), c.calcular); }
    EXPECT_EQ(d->b_FecharFrete->Caption(), c.legenda);
    EXPECT_EQ(d->b_FecharFrete->Enabled(), c.fechar);
    EXPECT_EQ(d->b_FecharFrete->Visible(), true);
    if (c.automatico == 1) {
      EXPECT_EQ(d->b_AlterarFrete->Enabled(), c.alterar);
      EXPECT_EQ(d->TBS_frete->Enabled(), c.aba);
      EXPECT_EQ(d->Panel1->Enabled(), c.painel);
      EXPECT_EQ(!d->colAutoFreteCliente->ReadOnly(), c.colunasEditaveis);
    }
    // The two per-order tabs exclude each other: the mode shows one and hides the other, whatever
    // the modality, the permission or the closing.
    EXPECT_EQ(d->TabFreteAutomatico->TabVisible(), c.automatico == 1);
    EXPECT_EQ(d->TabSheet2->TabVisible(), c.automatico == 0);
    EXPECT_EQ(d->b_CalcularFrete->Visible(), c.automatico == 1);
  }
}

TEST_F(FreteRomaneio, FreightCloseButtonHiddenWhenPlannedAndActualAreChecked) {
  // This parameter turns a missing permission from a disabled button into a hidden one. In the
  // test above, where it is not set, the button stays visible even for a user who may not close.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET VALIDAR_FRETE_PREV_REALIZADO = 1");
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 0");
  Mostra();
  EXPECT_FALSE(d->b_FecharFrete->Visible());
}

// --- "Calcular Frete" ---------------------------------------------------------------------------

TEST_F(FreteRomaneio, CalculateRefusesWeightBandClosedAndZeroValue) {
  // Each prepara gets the fixture as an argument and runs after the common reset, so a case states
  // just the one thing that makes the calculation refuse.
  struct Caso {
    const char* nome;
    std::function<void(FreteRomaneio&)> prepara;
    std::string mensagem;
  };
  // The weight-band case also has a price of 0 and still gets the weight-band message, so that
  // check comes before the one for a missing value.
  const Caso casos[] = {
      {"a weight-band table", [](FreteRomaneio& t) { t.Item("K", 0); },
       "ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no programa de "
       "Fechamento Frete Venda."},
      {"closed freight",
       [](FreteRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = DATA, USUARIO_FECHAMENTO_FRETE = 'X'");
       },
       "ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação deverá ser "
       "desfeito o fechamento do mesmo !"},
      {"no table value for a fixed-value table: the caption is the table's", [](FreteRomaneio& t) { t.Item("F", 0); },
       "ATENÇÃO: Para calcular o frete é necessário informar o Valor Frete, existente no quadro \"Fretes\" !"},
      {"no table value for a per-kg table", [](FreteRomaneio& t) { t.Item("P", 0); },
       "ATENÇÃO: Para calcular o frete é necessário informar o Valor Frete (Kg), existente no quadro \"Fretes\" !"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // stored values the screen's proposals (table value 0, orders' freight 0) differ from
    Sql("UPDATE TALVO_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL, VALOR_FRETE = 1500, VALOR_FRETE_TABELA = 0.3,"
        " VALOR_DESCARGA = 7");
    // The per-kg price is put back before each case, because the case before may have left another
    // type or a zero price.
    Item("P", 0.10);
    c.prepara(*this);
    Mostra();
    // closed: the button is off; the click is what a stale state would allow
    messages->ExpectDlg("Deseja calcular o frete ?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    // The question comes first and the refusal only after Yes, so both dialogs are queued in this
    // order.
    messages->ExpectDlg(c.mensagem, ui::mtError, ui::mbOK);
    d->b_CalcularFreteClick(d);
    messages->VerifyDone();
    // the package did not run
    EXPECT_TRUE(Valor("SELECT MAX(VALOR_FRETE_PAGAR) FROM TALVO_VEN.PEDIDO").IsNull());
    // nothing was saved: the stored load list is as it was, the clerk's edits stay on screen
    EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE FROM TALVO_VEN.ROMANEIO"), 1500);
    EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE_TABELA FROM TALVO_VEN.ROMANEIO"), 0.3);
    EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_DESCARGA FROM TALVO_VEN.ROMANEIO"), 7);
    EXPECT_EQ(f->Q_Romaneio.State(), db::DataSetState::Edit);
  }
}

TEST_F(FreteRomaneio, CalculateRunsThePackageAndSpreadsByWeight) {
  Item("P", 0.10);
  Mostra();
  // 0,10 × 10 000 kg + unloading 50/t × 20 000 kg capacity + toll 80 + insurance 20
  EXPECT_DOUBLE_EQ(Linha("VALOR_DESCARGA").AsFloat(), 1000);
  messages->ExpectDlg("Deseja calcular o frete ?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Frete Calculado !", ui::mtInformation, ui::mbOK);
  d->b_CalcularFreteClick(d);
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE FROM TALVO_VEN.ROMANEIO"), 2100);
  // 6 000 of 10 000 kg is 60 % of 2 100, so 1 260 for order 101; the 40 % of order 102 make the
  // remaining 840.
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"), 1260);
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 102"), 840);
  // The row on screen has to be reloaded after the package has written to the table, otherwise it
  // would still hold the value from before the calculation.
  EXPECT_DOUBLE_EQ(Linha("VALOR_FRETE").AsFloat(), 2100);
  EXPECT_EQ(d->txtTotalFrete->Caption(), "2.100,0000");
  // No ends the click at once: no second dialog is queued, so neither a calculation nor its notice
  // is expected.
  messages->ExpectDlg("Deseja calcular o frete ?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  d->b_CalcularFreteClick(d);
}

// --- values the table proposes ---------------------------------------------------------------------

TEST_F(FreteRomaneio, UnloadingIsPaidByCapacityUnlessHeavierOrIgnored) {
  // Order 102 adds 4 000 kg to the weight in each row. 18 t stay below the 20 t truck, so 20 × 50
  // = 1 000 is due; ignoring the capacity gives 18 × 50 = 900; 21 t exceed the truck and give 21 ×
  // 50 = 1 050.
  struct Caso {
    const char* nome;
    double bruto101;
    int desconsidera;
    double descarga;
  } casos[] = {
      {"18 000 kg in a 20 000 kg truck", 14000, 0, 1000},
      {"the calculation ignores the capacity", 14000, 1, 900},
      {"21 000 kg: the load's weight", 17000, 0, 1050},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = :p WHERE SEQUENCIAL_PEDIDO = 101", {{"p", c.bruto101}});
    Sql("UPDATE TALVO_VEN.CALCULO_FRETE SET DESCONSIDERAR_CAPACIDADE = :d", {{"d", c.desconsidera}});
    Mostra();
    EXPECT_DOUBLE_EQ(Linha("VALOR_DESCARGA").AsFloat(), c.descarga);
    // The toll and the rate per kg do not move with the weight, unlike the unloading.
    EXPECT_DOUBLE_EQ(Linha("VALOR_PEDAGIO").AsFloat(), 80);
    EXPECT_DOUBLE_EQ(Linha("VALOR_FRETE_TABELA").AsFloat(), 0.10);
    // The two flags follow the carrier's calculation, where SetUp allows a change of the toll and
    // not of the unloading.
    EXPECT_TRUE(d->vPermiteAlterarPedagio);
    EXPECT_FALSE(d->vPermiteAlterarDescarga);
  }
}

TEST_F(FreteRomaneio, ClosedOrJustifiedFreightKeepsItsStoredValues) {
  Sql("UPDATE TALVO_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 0.25, VALOR_DESCARGA = 7, JUSTIFICATIVA_ALTERACAO_FRETE ="
      " 'Acordo com a transportadora'");
  // The justification is what protects the stored 0,25 and 7. Without it the screen would propose
  // the table's 0,10 and an unloading of 1 000 in their place.
  Mostra();
  EXPECT_DOUBLE_EQ(Linha("VALOR_FRETE_TABELA").AsFloat(), 0.25);
  EXPECT_DOUBLE_EQ(Linha("VALOR_DESCARGA").AsFloat(), 7);
  EXPECT_EQ(d->lblValorFreteTabela->Caption(), "Valor Frete (Kg)");
  // The rate keeps its four decimals in the edit, the amounts two.
  EXPECT_EQ(d->dbeValorFreteTabela->Text(), "0,2500");
  EXPECT_EQ(d->dbeValorDescarga->Text(), "7,00");
}

TEST_F(FreteRomaneio, PriceTableBoxShowsBonusOnlyForFixedWithBonus) {
  // The fixed price is 1 500 for up to 8 000 kg. The load weighs 10 000 kg and the sector lies at
  // 150 km, inside the band that starts at 100, so both bonuses apply.
  Item("FB", 1500, 8000);
  Sql("INSERT INTO TALVO_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_FROTA,"
      " FAIXA_KM_INICIAL, FAIXA_KM_FINAL, VALOR_BONUS_KM, VALOR_BONUS_KM_PESO) VALUES (1, 1, 100, 300, 2, 0.5)");
  Mostra();
  EXPECT_TRUE(d->pnlBonus->Visible());
  EXPECT_EQ(d->txtValorFechado->Caption(), "1.500,00");
  EXPECT_EQ(d->txtBonusKm->Caption(), "100,00");    // 2 × (150 − 100)
  EXPECT_EQ(d->txtBonusPeso->Caption(), "25,00");   // 10 000 kg above 8 000: 0,5 × 50
  // The total adds the fixed price and both bonuses: 1 500 + 100 + 25.
  EXPECT_EQ(d->txtTotalFreteBonus->Caption(), "1.625,00");
  EXPECT_EQ(d->lblPesoAcima->Caption(), "(Acima Peso Combinado 8.000,000 Kg)");
  EXPECT_FALSE(d->txtTipoValor->Visible());
  // With a per-kg table the bonus panel goes away and the text with the kind of value takes its
  // turn.
  Item("P", 0.10);
  Mostra();
  EXPECT_FALSE(d->pnlBonus->Visible());
  EXPECT_EQ(d->txtTipoValor->Caption(), "Peso");
}

// --- per-order freight, manual mode --------------------------------------------------------------------

TEST_F(FreteRomaneio, OrderFreightByCapacityOrWeight) {
  Automatico(0);
  Sql("UPDATE TALVO_VEN.PEDIDO SET VALOR_FRETE = 0.10, DESPESA_ADICIONAL = 5, COBRAR_FRETE_VENDA = 1");
  // Order 103 is added after the UPDATE above, so it has neither that rate nor that expense. With
  // no gross weight it has no share of the truck either, and its freight has to come out as 0.
  Pedido(103, 10, "A");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0 WHERE SEQUENCIAL_PEDIDO = 103");
  // Below capacity the whole truck is charged: 0,10 × 20 000 = 2 000, of which order 101 bears
  // 6/10, and its expense of 5 makes 1 205. At a capacity of 8 000 kg the load is heavier, so its
  // own weight counts: 0,10 × 6 000 + 5 = 605.
  struct Caso {
    const char* nome;
    double capacidade;
    double frete101, frete103;
  } casos[] = {
      // 10 000 kg in 20 000 kg: the truck's capacity spread by weight
      {"below capacity", 20000, 0.10 * 20000 / 10000 * 6000 + 5, 0},
      {"above capacity", 8000, 0.10 * 6000 + 5, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Only the vehicle's own capacity changes while the fleet type keeps its 20 000 kg, so the
    // second case also shows that the vehicle's figure is the one that decides.
    Sql("UPDATE TALVO_FRO.EQUIPAMENTO SET CAPACIDADE_CARGA = :c", {{"c", c.capacidade}});
    Mostra();
    db::Query& q = d->Q_PedidoFrete;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_PEDIDO", db::Value(101)));
    EXPECT_DOUBLE_EQ(q.FieldByName("FRETE_PEDIDO").AsFloat(), c.frete101);
    ASSERT_TRUE(q.Locate("SEQUENCIAL_PEDIDO", db::Value(103)));
    EXPECT_DOUBLE_EQ(q.FieldByName("FRETE_PEDIDO").AsFloat(), c.frete103);
  }
}

// The per-order rows are edited against the saved load list, and leaving them writes the row being edited.
TEST_F(FreteRomaneio, EnteringTheManualOrderGridSavesTheLoadListAndLeavingItPostsTheRow) {
  Automatico(0);
  Sql("UPDATE TALVO_VEN.PEDIDO SET VALOR_FRETE = 0.10, COBRAR_FRETE_VENDA = 1");
  Mostra();
  // The grid's page comes to the front first, so that the grid can take the focus below.
  d->PageControl1->SetActivePage(d->TabSheet2);
  f->Q_Romaneio.FieldByName("VALOR_PEDAGIO").SetAsFloat(12);
  // Moving the focus into the grid is the trigger: the pending toll of 12 is posted and the load
  // list goes straight back into editing.
  d->SetActiveControl(d->grdFreteManual);
  EXPECT_EQ(Banco("SELECT VALOR_PEDAGIO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10"), 12);
  EXPECT_EQ(f->Q_Romaneio.State(), db::DataSetState::Edit) << "back into edit";

  db::Query& q = d->Q_PedidoFrete;
  ASSERT_TRUE(q.Locate("SEQUENCIAL_PEDIDO", db::Value(101)));
  q.Edit();
  q.FieldByName("DESPESA_ADICIONAL").SetAsFloat(7);
  // Taking the focus off the grid is what posts the order's row; the test itself never calls Post.
  d->SetActiveControl(nullptr);
  EXPECT_EQ(Banco("SELECT DESPESA_ADICIONAL FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"), 7);
  EXPECT_EQ(q.State(), db::DataSetState::Browse);
}

TEST_F(FreteRomaneio, ManualTableValueSpreadsTheFreightAndWithholdsIcms) {
  Automatico(0);
  // 0,06 × 20 000 kg + 34,50 of expense = 1 234,50 for the interstate order
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 20000 WHERE SEQUENCIAL_PEDIDO = 101");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0 WHERE SEQUENCIAL_PEDIDO = 102");
  Sql("UPDATE TALVO_VEN.PEDIDO SET VALOR_FRETE = 0.06, DESPESA_ADICIONAL = 34.5, COBRAR_FRETE_VENDA = 1");
  // The base is the order's own freight of 1 234,50, not the amount paid to the carrier. 12 % of
  // it is 148,14; 7 % is 86,415, which is rounded to 86,42.
  struct Caso {
    const char* nome;
    std::function<void(FreteRomaneio&)> prepara;
    bool retem;
    double aliquota;
    const char* cfop;
    double retido;
  } casos[] = {
      {"the company's rate and CFOP when the order has none", nullptr, true, 12, "5352", 148.14},
      {"the order's own rate and CFOP",
       [](FreteRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.PEDIDO SET FRETE_ALIQUOTA_ICMS_RETENCAO = 7, FRETE_CFOP_RETENCAO = '6352'");
       },
       true, 7, "6352", 86.42},
      {"the recipient pays: nothing withheld",
       [](FreteRomaneio& t) { t.Sql("UPDATE TALVO_VEN.ROMANEIO SET FRETE = 'D'"); }, false, 0, nullptr, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The calculation stores rate, CFOP, base and amount on the order. Left in place, the 12 % of
    // one case would count as the order's own rate in the next.
    Sql("UPDATE TALVO_VEN.PEDIDO SET FRETE_ALIQUOTA_ICMS_RETENCAO = NULL, FRETE_CFOP_RETENCAO = NULL,"
        " FRETE_VALOR_ICMS_RETENCAO = NULL, FRETE_BASE_ICMS_RETENCAO = NULL");
    Sql("UPDATE TALVO_VEN.ROMANEIO SET FRETE = 'E', VALOR_FRETE_TABELA = 0.05");
    // The first case has no prepara, and calling an empty std::function would throw.
    if (c.prepara) c.prepara(*this);
    Mostra();
    // Withholding needs the issuer to pay the freight, besides the company's parameter that SetUp
    // switches on. The column for it is shown or hidden by the same flag.
    EXPECT_EQ(d->vReterICMSFrete, c.retem);
    EXPECT_EQ(d->colManIcmsRetido->Visible(), c.retem);
    d->dbeValorFreteTabelaExit(d->dbeValorFreteTabela);
    // the table rate spread over the orders by weight: 0,05 × 20 000 + the expenses
    EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"), 1034.5);
    // Order 102 weighs nothing, so it adds just its expense: 1 034,50 + 34,50 = 1 069.
    EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE FROM TALVO_VEN.ROMANEIO"), 1069);
    EXPECT_DOUBLE_EQ(Banco("SELECT NVL(FRETE_VALOR_ICMS_RETENCAO, 0) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"),
                     c.retido);
    // the order in the company's own state withholds nothing
    EXPECT_TRUE(Valor("SELECT FRETE_VALOR_ICMS_RETENCAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 102").IsNull());
    // The recipient case withholds nothing, so it has no expected base, rate or CFOP; its cfop is
    // a null pointer.
    if (c.retem) {
      EXPECT_DOUBLE_EQ(Banco("SELECT FRETE_BASE_ICMS_RETENCAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"),
                       1234.5);
      EXPECT_DOUBLE_EQ(Banco("SELECT FRETE_ALIQUOTA_ICMS_RETENCAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"),
                       c.aliquota);
      EXPECT_EQ(Valor("SELECT FRETE_CFOP_RETENCAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101").AsString(),
                c.cfop);
    }
  }
}

// The manual calculation is stored; a failing refresh of the orders' freight after it reaches the clerk.
TEST_F(FreteRomaneio, AFailingRefreshAfterTheManualCalculationIsShown) {
  Automatico(0);
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 20000 WHERE SEQUENCIAL_PEDIDO = 101");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0 WHERE SEQUENCIAL_PEDIDO = 102");
  // With the recipient paying, no ICMS is withheld, so the test deals with the calculation and the
  // refresh alone.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET FRETE = 'D', VALOR_FRETE_TABELA = 0.05");
  Mostra();
  // The hook is set after Mostra, which has already opened the query. The next opening, the one
  // that follows the stored calculation, is the one that fails.
  d->Q_PedidoFrete.BeforeOpen = [](db::DataSet&) { throw std::runtime_error("Conexão perdida com o servidor."); };
  messages->ExpectDlg("Não foi possível atualizar os fretes dos pedidos: Conexão perdida com o servidor.\n"
                      "Feche e abra o romaneio novamente para ver o que está gravado.",
                      ui::mtError, ui::mbOK);
  d->dbeValorFreteTabelaExit(d);
  // The hook is removed so that it cannot throw again in a later opening of the query.
  d->Q_PedidoFrete.BeforeOpen = nullptr;
  EXPECT_FALSE(d->Q_PedidoFrete.Active()) << "no stale rows on screen";
  EXPECT_GT(Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"), 0)
      << "the calculation is stored";
}

// The freight dialog stores its values; when the load list cannot be taken
// back into editing after it, the clerk is told, and the row shows what is stored.
TEST_F(FreteRomaneio, AFailingRefreshAfterTheFreightDialogIsShown) {
  Mostra();
  dialogs->On("TF_Login_Confirmacao", [this](ui::Form& form) {
    auto& l = static_cast<TF_Login_Confirmacao&>(form);
    l.conectou = true;
    l.current_user = Valor("SELECT USER FROM DUAL").AsString();
    return ui::mrOk;
  });
  dialogs->On("TF_Faturamento_Detalhe_Romaneio_Frete", [this](ui::Form& form) {
    // The dialog works on the billing screen's row, so the handler writes the new rate and its
    // justification there and then saves them with the dialog's own button.
    auto& t = static_cast<TF_Faturamento_Detalhe_Romaneio_Frete&>(form);
    f->Q_Romaneio.FieldByName("VALOR_FRETE_TABELA").SetValue(db::Value(0.07));
    f->Q_Romaneio.FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").SetValue(db::Value("Combinado com a transportadora"));
    t.B_Grava->Click();
    // The hook is set after the save, so the values are stored normally and just the return to
    // editing fails.
    f->Q_Romaneio.BeforeEdit = [](db::DataSet&) { throw std::runtime_error("Conexão perdida com o servidor."); };
    return ui::mrOk;
  });
  messages->ExpectDlg("Não foi possível atualizar o romaneio: Conexão perdida com o servidor.\n"
                      "Feche e abra o romaneio novamente para ver o que está gravado.",
                      ui::mtError, ui::mbOK);
  d->b_AlterarFreteClick(d);
  f->Q_Romaneio.BeforeEdit = nullptr;
  messages->VerifyDone();
  // The saving flag has to drop on the failing path as well, because the billing screen would
  // otherwise go on as if a save were running.
  EXPECT_FALSE(f->GravandoFreteRomaneio);
  EXPECT_EQ(f->Q_Romaneio.State(), db::DataSetState::Browse) << "the row is the stored one, not a stale edit";
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE_TABELA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10"), 0.07)
      << "the dialog's value is stored";
  EXPECT_DOUBLE_EQ(Linha("VALOR_FRETE_TABELA").AsFloat(), 0.07);
}

TEST_F(FreteRomaneio, RetentionRoundsHalvesToEven) {
  // 10 % of 1,25 is 0,125 and goes down to the even 0,12, where ordinary rounding would give 0,13.
  // 10 % of 1,35 is 0,135 and goes up to the even 0,14. A base of 0 gives 0.
  struct Caso {
    double base, aliquota, retido;
  } casos[] = {{1234.50, 12, 148.14}, {1.25, 10, 0.12}, {1.35, 10, 0.14}, {0, 12, 0}};
  for (const Caso& c : casos) {
    // The calculation needs just a base and a rate, so the object is used on its own, without a
    // screen or an order.
    TPedidoFrete p;
    p.FBase = c.base;
    p.FAliquota = c.aliquota;
    EXPECT_DOUBLE_EQ(p.CalcularManualRetencaoICMSFrete(false).AsFloat(), c.retido) << c.base << " × " << c.aliquota;
  }
}

TEST_F(FreteRomaneio, ManualTableValueNeedsAVehicle) {
  Automatico(0);
  // The rate is there and the vehicle is missing, so the refusal can only come from the vehicle.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_VEICULO = NULL, VALOR_FRETE_TABELA = 0.05");
  Mostra();
  messages->ExpectDlg("ATENÇÃO! É necessário informar o veículo.", ui::mtWarning, ui::mbOK);
  d->dbeValorFreteTabelaExit(d->dbeValorFreteTabela);
  // A null freight shows that the package was not run; a zero could also be a calculated result.
  EXPECT_TRUE(Valor("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101").IsNull());
}

// --- container --------------------------------------------------------------------------------------

TEST_F(FreteRomaneio, ContainerFreightReplacesTheLoadListsOnYes) {
  // Both orders have a container. The question quotes 1 500, the value of container 1, and neither
  // the other's 1 200 nor the sum of 2 700.
  Sql("INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, VALOR_FRETE) VALUES "
      "(1, 101, 'MSCU1234567', 1500), (2, 102, 'MSCU7654321', 1200)");
  Mostra();
  // The 900 is an unsaved edit: the comparison is made with the row on screen.
  f->Q_Romaneio.FieldByName("VALOR_FRETE").SetValue(db::Value(900.0));
  const std::string pergunta =
      "O Valor do Frete informado no Container(1.500,0000) está diferente do valor informado no Fechamento dessa "
      "tela(900,0000).\rDeseja usar o valor informado no Container?";
  // No leaves the 900 in place, so the values still differ and the next call asks the same
  // question again.
  messages->ExpectBox(pergunta, ".:: Atenção ::.", ui::IDNO);
  d->validarFreteContainer();
  EXPECT_DOUBLE_EQ(Linha("VALOR_FRETE").AsFloat(), 900);
  messages->ExpectBox(pergunta, ".:: Atenção ::.", ui::IDYES);
  d->validarFreteContainer();
  EXPECT_DOUBLE_EQ(Linha("VALOR_FRETE").AsFloat(), 1500);
  // equal values ask nothing
  d->validarFreteContainer();
}

// --- closing and reopening --------------------------------------------------------------------------

TEST_F(FreteRomaneio, CloseStampsAndReopenClears) {
  Mostra();
  messages->ExpectDlg("Deseja fechar o cálculo do frete ?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // One handler both closes and reopens; the state of the load list decides which question it
  // asks. Closing stores the date and the database user.
  d->b_FecharFreteClick(d);
  EXPECT_FALSE(Valor("SELECT DATA_FECHAMENTO_FRETE FROM TALVO_VEN.ROMANEIO").IsNull());
  EXPECT_EQ(Valor("SELECT USUARIO_FECHAMENTO_FRETE FROM TALVO_VEN.ROMANEIO").AsString(),
            Valor("SELECT USER FROM DUAL").AsString());
  EXPECT_EQ(d->b_FecharFrete->Caption(), "Reabrir Frete");
  EXPECT_FALSE(d->b_CalcularFrete->Enabled());
  // Closing saves the row, and it has to come back in editing so that the clerk can go on working.
  EXPECT_EQ(f->Q_Romaneio.State(), db::DataSetState::Edit);

  messages->ExpectDlg("Deseja desfazer o fechamento do cálculo do frete ?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  d->b_FecharFreteClick(d);
  // Refusing the question keeps the stored closing, so the next click asks to undo it once more.
  EXPECT_FALSE(Valor("SELECT DATA_FECHAMENTO_FRETE FROM TALVO_VEN.ROMANEIO").IsNull());

  messages->ExpectDlg("Deseja desfazer o fechamento do cálculo do frete ?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  d->b_FecharFreteClick(d);
  // Date and user are cleared together, and the caption and the calculate button follow them back
  // to the open state.
  EXPECT_TRUE(Valor("SELECT DATA_FECHAMENTO_FRETE FROM TALVO_VEN.ROMANEIO").IsNull());
  EXPECT_TRUE(Valor("SELECT USUARIO_FECHAMENTO_FRETE FROM TALVO_VEN.ROMANEIO").IsNull());
  EXPECT_EQ(d->b_FecharFrete->Caption(), "Fechar Frete");
  EXPECT_TRUE(d->b_CalcularFrete->Enabled());
}

TEST_F(FreteRomaneio, CloseNeedsCarrierAndVehicle) {
  struct Caso {
    const char* campo;
    const char* mensagem;
  } casos[] = {{"SEQUENCIAL_TRANSPORTADORA", "Atenção! É necessário informar a Transportadora. Por favor verifique."},
               {"CODIGO_VEICULO", "Atenção! É necessário informar o Veículo. Por favor verifique."}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    // A fresh screen for each case reloads the row, so the field emptied in the case before is
    // filled again and one thing is missing at a time.
    Mostra();
    // The field is emptied on screen while the table keeps its value, so the check has to look at
    // the row being edited.
    f->Q_Romaneio.FieldByName(c.campo).SetValue(db::Value());
    messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
    d->b_FecharFreteClick(d);
    messages->VerifyDone();
    EXPECT_TRUE(Valor("SELECT DATA_FECHAMENTO_FRETE FROM TALVO_VEN.ROMANEIO").IsNull());
  }
}

// --- the package routines ------------------------------------------------------------------------------

TEST_F(FreteRomaneio, AutomaticFreightByValueType) {
  // Unloading and toll add 15 to each total below. The routed 200 km replace the sector's 150,
  // which matters to the types priced by distance.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET VALOR_DESCARGA = 10, VALOR_PEDAGIO = 5, VALOR_SEGURO = 0,"
      " DESPESA_ADICIONAL_FRETE = 0, KM_TOTAL_VIAGEM_ROTEIRIZACAO = 200");
  // The band has a start and no end, so it covers all distances from 100 km upwards. It belongs to
  // fleet price 1, the id that Item gives in each case.
  Sql("INSERT INTO TALVO_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_FROTA,"
      " FAIXA_KM_INICIAL, VALOR_BONUS_KM, VALOR_BONUS_KM_PESO) VALUES (1, 1, 100, 2, 1)");
  // The expected totals include the 15 of expenses: by weight 0,10 × 10 000 + 15 = 1 015, by
  // capacity 0,10 × 20 000 + 15 = 2 015, by distance 3,5 × 200 + 15 = 715. With bonus it is 1 000
  // + 200 + 100 + 15 = 1 315.
  struct Caso {
    const char* tipo;
    double taxa, pesoMaximo;
    double total;
  } casos[] = {
      {"F", 1500, 0, 1515},                    // fixed
      {"P", 0.10, 0, 1015},                    // 0,10 × 10 000 kg
      {"C", 0.10, 0, 2015},                    // by the 20 000 kg capacity
      {"M", 3.5, 0, 715},                      // 3,5 × 200 km
      {"FB", 1000, 5000, 1000 + 200 + 100 + 15},  // km bonus 2 × 100, weight bonus 1 × 100
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    // The table's price is 0 on purpose: the routine has to take the rate from the load list's
    // VALOR_FRETE_TABELA, and the table gives just the type and the maximum weight.
    Item(c.tipo, 0, c.pesoMaximo);
    Sql("UPDATE TALVO_VEN.ROMANEIO SET VALOR_FRETE_TABELA = :t", {{"t", c.taxa}});
    Sql("UPDATE TALVO_VEN.PEDIDO SET COBRAR_FRETE_VENDA = CASE WHEN SEQUENCIAL_PEDIDO = 101 THEN 1 ELSE 0 END");
    Sql("BEGIN TALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(10); END;");
    EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE FROM TALVO_VEN.ROMANEIO"), c.total);
    const double p101 = Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101");
    const double p102 = Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 102");
    EXPECT_NEAR(p101 + p102, c.total, 1e-9);
    // Order 101 has 60 % of the weight, for example 909 of 1 515. The tolerance leaves room for a
    // cent of rounding that may fall on either order.
    EXPECT_NEAR(p101, std::round(c.total * 0.6 * 100) / 100, 0.011);
    // only the order that charges the client gets the client freight
    EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"), p101);
    EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 102"), 0);
  }
}

TEST_F(FreteRomaneio, FreightSpreadKeepsTheCentsAndSkipsOrdersOutOfTheApportionment) {
  Automatico(0);
  Pedido(103, 10, "A");
  // Three equal weights make three equal shares. The load of 3 000 kg is far below the truck, so
  // the price still goes by the 20 000 kg capacity.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 1000");
  // 0,05 × the 20 000 kg truck = 1 000,00 in thirds: the odd cent goes to one order
  Sql("UPDATE TALVO_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 0.05");
  Sql("BEGIN TALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(10); END;");
  // Three times 333,33 makes 999,99, and the missing cent goes to order 101, so the orders add up
  // to the load list's freight exactly.
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"), 333.34);
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 102"), 333.33);
  EXPECT_DOUBLE_EQ(Banco("SELECT SUM(VALOR_FRETE_PAGAR) FROM TALVO_VEN.PEDIDO"), 1000);
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE FROM TALVO_VEN.ROMANEIO"), 1000);
  // out of the apportionment: nothing but its own expense
  Sql("UPDATE TALVO_VEN.PEDIDO SET RATEIO_FRETE = 0, DESPESA_ADICIONAL = 12 WHERE SEQUENCIAL_PEDIDO = 103");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 0.05");
  Sql("BEGIN TALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(10); END;");
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 103"), 12);
  // With order 103 left out, the 1 000 are split between two orders. Its expense of 12 still
  // counts in the load list's total of 1 012.
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE_PAGAR FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"), 500);
  EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE FROM TALVO_VEN.ROMANEIO"), 1012);
}

TEST_F(FreteRomaneio, RoutinesRefuseClosedFreightAndMissingCalculation) {
  // The freight of 77 is a mark: a routine that wrote anything before refusing would change it.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 0.1, VALOR_FRETE = 77, DATA_FECHAMENTO_FRETE = DATA");
  for (const char* rotina : {"CALCULAR_FRETE_MANUAL", "CALCULAR_FRETE_AUTOMATICO"}) {
    SCOPED_TRACE(rotina);
    EXPECT_THROW(Sql(std::string("BEGIN TALVO_VEN.PKG_ROMANEIO.") + rotina + "(10); END;"), std::exception);
    EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_FRETE FROM TALVO_VEN.ROMANEIO"), 77);
  }
  // The freight is opened again first; otherwise the closing would raise the exception and the
  // missing calculation would go untested.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL");
  Sql("DELETE FROM TALVO_VEN.TRANSPORTADORA_FRETE_VENDA");
  EXPECT_THROW(Sql("BEGIN TALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(10); END;"), std::exception);
}

TEST_F(FreteRomaneio, KmBandTableGivesTheTariffOfTheTripDistance) {
  // Type 1 makes the price go by distance bands instead of by the sector's item.
  Sql("UPDATE TALVO_VEN.PRECO_FRETE_DESTINO SET TIPO_CALCULO_FRETE = 1");
  // Band 3 covers the same distances as band 2 for fleet type 2. Vehicle 20 is of type 1, so a
  // result of 9 999 would mean that the fleet type was ignored.
  Sql("INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO_KM (ID_PRECO_FRETE_DESTINO_KM, ID_PRECO_FRETE_DESTINO,"
      " ID_SETOR_ENTREGA, TIPO_FROTA, DISTANCIA_INICIAL, DISTANCIA_FINAL, VALOR_KM, VALOR_TARIFA) VALUES "
      "(1, 1, NULL, 1, 0, 100, 4, 380), (2, 1, NULL, 1, 100.01, 250, 3.6, 850), (3, 1, NULL, 2, 100.01, 250, 9, 9999)");
  // A routed distance that is null or 0 falls back to the sector's 150 km, which lies in the
  // second band. 80 km fall in the first, and 400 km lie beyond both and give 0.
  struct Caso {
    db::Value roteirizado;
    double tarifa;
  } casos[] = {{db::Value(), 850}, {db::Value(0), 850}, {db::Value(80), 380}, {db::Value(400), 0}};
  for (const Caso& c : casos) {
    Sql("UPDATE TALVO_VEN.ROMANEIO SET KM_TOTAL_VIAGEM_ROTEIRIZACAO = :k", {{"k", c.roteirizado}});
    EXPECT_EQ(Banco("SELECT TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE(10) FROM DUAL"), 1);
    // The result is the band's fixed tariff, not a price per km: 3,6 × 150 would be 540, while the
    // tariff is 850.
    EXPECT_DOUBLE_EQ(Banco("SELECT TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO(10) FROM DUAL"), c.tarifa);
  }
  Sql("UPDATE TALVO_VEN.PRECO_FRETE_DESTINO SET TIPO_CALCULO_FRETE = 0");
  EXPECT_EQ(Banco("SELECT TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE(10) FROM DUAL"), 0);
  EXPECT_EQ(Banco("SELECT TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO(10) FROM DUAL"), 0);
}

// --- closing and reopening the load list ------------------------------------------------------------

// Items of the load list shipped without reader: 101's item 25 kg in 10 units
// of 2,5 kg; 102's item missing (ordered 10).
class EncerramentoRomaneio : public FreteRomaneio {
public:
  void SetUp() override {
    FreteRomaneio::SetUp();
    SetUpCaso();
  }
  // The rows each case starts from.
  void SetUpCaso() {
    // This state lets a close go through, so a case needs to break just one thing. It also takes
    // back what earlier cases changed or stored, such as the parameters, the release and the seal.
    Sql("UPDATE TALVO_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = NULL, CONSISTE_EXPED_PESO_LIQUIDO = 0,"
        " FECHAMENTO_FRETE_FATURAMENTO = 1");
    Sql("UPDATE TALVO_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 0");
    Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0, POLYLINE_ROTEIRIZADOR = NULL,"
        " USUARIO_LIBERACAO_FATURAMENTO = NULL, DATA_LIBERACAO_FATURAMENTO = NULL");
    Sql("UPDATE TALVO_VEN.PRODUTO SET PESO_LIQUIDO = 2.5");
    // All the items become shipped ones here and the next statement turns the one of order 102
    // into a missing one, so the two must stay in this order. 25 kg at 2,5 kg net are exactly 10
    // units.
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B', QUANTIDADE_PESO = 25, QUANTIDADE_EXPEDIDO = 10,"
        " QUANTIDADE = 10, QUANTIDADE_ORIGINAL = 10, EXPEDIDO = 0, CANCELADO = 0, ROTULO = NULL");
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET CANCELADO = 1, QUANTIDADE = 0, QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0"
        " WHERE SEQUENCIAL_PEDIDO = 102");
    // The freight counts as closed, because modality 0 would otherwise refuse each close.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = NULL, DATA_FECHAMENTO_FRETE = DATA");
    lacre = "L-778";
  }
  // Types the seal and closes.
  void Fecha(std::optional<std::string> recusa, ui::MsgDlgType tipo = ui::mtError) {
    // An empty seal leaves the field untouched, which is how the case without a seal is made. The
    // value is typed on screen and stored by the close itself.
    if (!lacre.empty()) f->Q_Romaneio.FieldByName("NUMERO_LACRE").SetValue(db::Value(lacre));
    messages->ExpectDlg("Deseja fechar o Romaneio? ", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    if (recusa) {
      messages->ExpectDlg(*recusa, tipo, ui::mbOK);
      // A refusal shows its message and then aborts with EAbort; without recusa the click has to
      // run through.
      EXPECT_THROW(d->btnEncerrarClick(d), ui::EAbort);
    } else {
      d->btnEncerrarClick(d);
    }
    messages->VerifyDone();
  }
  // The seal that Fecha types. SetUpCaso gives it a value again, so a case that clears it does not
  // affect the next one.
  std::string lacre;
  // The load list counts as released once it has a releasing user in the table, whatever the
  // screen shows.
  bool Liberado() { return !Valor("SELECT USUARIO_LIBERACAO_FATURAMENTO FROM TALVO_VEN.ROMANEIO").IsNull(); }
};

TEST_F(EncerramentoRomaneio, ClosingRefusesInItsOrder) {
  struct Caso {
    const char* nome;
    std::function<void(EncerramentoRomaneio&)> prepara;
    std::optional<std::string> recusa;
    ui::MsgDlgType tipo = ui::mtError;
  };
  const std::string informado = "Atenção! Informe ";
  // Cases without a refusal stand beside those that are refused, to mark where a rule stops:
  // modality 3 needs the freight closed when an order charges the client, and modality 1 does not
  // need it.
  const Caso casos[] = {
      {"no seal", [](EncerramentoRomaneio& t) { t.lacre.clear(); },
       "Atenção! É necessário informar o número do lacre!"},
      {"Trafegus route without driver",
       [](EncerramentoRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T'");
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET POLYLINE_ROTEIRIZADOR = 'abc'");
       },
       "Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de Viagens Trafegus!",
       ui::mtWarning},
      {"modality 0 needs the freight closed",
       [](EncerramentoRomaneio& t) { t.Sql("UPDATE TALVO_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL"); },
       "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!", ui::mtWarning},
      {"modality 3 charging the client needs it too",
       [](EncerramentoRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL, CODIGO_MODALIDADE_FRETE = 3");
         // One charging order is enough, even order 102, whose single item is missing.
         t.Sql("UPDATE TALVO_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 102");
       },
       "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!", ui::mtWarning},
      {"modality 3 not charging: no freight closing",
       [](EncerramentoRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL, CODIGO_MODALIDADE_FRETE = 3");
       },
       std::nullopt},
      {"modality 1: no freight closing",
       [](EncerramentoRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL, CODIGO_MODALIDADE_FRETE = 1");
       },
       std::nullopt},
      {"the company does not close freight at billing",
       [](EncerramentoRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL");
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 0");
       },
       std::nullopt},
      {"an item without weight",
       [](EncerramentoRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 0 WHERE SEQUENCIAL_PEDIDO = 101");
       },
       informado + "o Peso para o Produto 1001 - Carcaça bovina"},
      {"an item without quantity",
       [](EncerramentoRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 101");
       },
       informado + "a Quantidade para o Produto 1001 - Carcaça bovina"},
      {"the net-weight check needs the product's net weight, also for the missing item",
       [](EncerramentoRomaneio& t) {
         t.Sql("UPDATE TALVO_VEN.PARAMETROS SET CONSISTE_EXPED_PESO_LIQUIDO = 1");
         t.Sql("UPDATE TALVO_VEN.PRODUTO SET PESO_LIQUIDO = 0");
       },
       informado + "o Peso Líquido para o Produto 1001 - Carcaça bovina"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A case that closed successfully has left a release and a seal, so the rows are reset before
    // the next one changes its own detail.
    SetUpCaso();
    c.prepara(*this);
    // The detail opens without freight mode: the rule about closed freight holds on the ordinary
    // screen too.
    Mostra(false);
    Fecha(c.recusa, c.tipo);
    EXPECT_EQ(Liberado(), !c.recusa.has_value());
    // a refused close leaves the screen open for the clerk to mend it, the typed seal kept
    EXPECT_EQ(d->btnEncerrar->Caption(), c.recusa ? "&Fechar Romaneio" : "&Reabrir Romaneio");
    // A closed load list locks the edit, while a refused one leaves it open for correction.
    EXPECT_EQ(d->DBEdit2->ReadOnly(), !c.recusa);
    EXPECT_EQ(f->Q_Romaneio.FieldByName("NUMERO_LACRE").Value().AsString(), lacre);
  }
}

TEST_F(EncerramentoRomaneio, QuantityMayDifferFromWeightByOneUnit) {
  // The expected quantity is the weight divided by 2,5 kg. 25 kg give 10, so 9 to 11 pass while 8
  // and 12 are refused. 25,5 kg give 10,2: 12 units are 1,8 away and refused, and the message
  // rounds the 10,2 up to 11.
  struct Caso {
    double peso, quantidade;
    const char* prevista;  // null: passes
  } casos[] = {{25, 9, nullptr}, {25, 10, nullptr}, {25, 11, nullptr}, {25, 8, "10"}, {25, 12, "10"},
               {25.5, 12, "11"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.quantidade) + " units of " + std::to_string(c.peso) + " kg");
    SetUpCaso();
    Sql("UPDATE TALVO_VEN.PARAMETROS SET CONSISTE_EXPED_PESO_LIQUIDO = 1");
    // The item of order 102 becomes a regular one whose weight and quantity agree, so a refusal
    // can only be about order 101.
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET CANCELADO = 0, QUANTIDADE_PESO = 25, QUANTIDADE_EXPEDIDO = 10"
        " WHERE SEQUENCIAL_PEDIDO = 102");
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = :p, QUANTIDADE_EXPEDIDO = :q WHERE SEQUENCIAL_PEDIDO = 101",
        {{"p", c.peso}, {"q", c.quantidade}});
    Mostra(false);
    std::optional<std::string> recusa;
    if (c.prevista)
      recusa = std::string("Atenção! Quantidade x Peso divergente. Pedido: 101, Produto 1001 - Carcaça bovina. "
                           "Quantidade Prevista ") +
               c.prevista + " quantidade informada " + std::to_string(static_cast<int>(c.quantidade));
    // Without an expected quantity recusa stays empty, and Fecha then demands that the close
    // succeeds.
    Fecha(recusa);
    EXPECT_EQ(Liberado(), c.prevista == nullptr);
  }
}

TEST_F(EncerramentoRomaneio, ClosingReleasesMarksMissingItemsAndLocks) {
  // The seal is stored without a release, which shows that the screen takes the closed state from
  // the seal.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = 'L-778'");
  Mostra(false);
  EXPECT_EQ(d->btnEncerrar->Caption(), "&Reabrir Romaneio");  // a seal already shows the closed state
  EXPECT_TRUE(d->DBEdit2->ReadOnly());
  Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
  Mostra(false);
  EXPECT_EQ(d->btnEncerrar->Caption(), "&Fechar Romaneio");
  EXPECT_FALSE(d->DBEdit2->ReadOnly());
  // No leaves everything as it was
  messages->ExpectDlg("Deseja fechar o Romaneio? ", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  d->btnEncerrarClick(d);
  EXPECT_FALSE(Liberado());
  EXPECT_EQ(d->btnEncerrar->Caption(), "&Fechar Romaneio");
  // A seal different from the one in the setup proves that the stored value is the one typed here.
  lacre = "L-901";
  Fecha(std::nullopt);
  EXPECT_TRUE(Liberado());
  EXPECT_EQ(Valor("SELECT NUMERO_LACRE FROM TALVO_VEN.ROMANEIO").AsString(), "L-901");
  EXPECT_FALSE(Valor("SELECT DATA_LIBERACAO_FATURAMENTO FROM TALVO_VEN.ROMANEIO").IsNull());
  // The missing item is labelled and counted as shipped with quantity 0, so that it is settled
  // together with the others.
  EXPECT_EQ(Valor("SELECT ROTULO || '/' || EXPEDIDO || '/' || QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO"
                  " WHERE SEQUENCIAL_PEDIDO = 102").AsString(),
            "CANCELADO/1/0");
  EXPECT_EQ(Valor("SELECT EXPEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 101").AsInteger(), 1);
  EXPECT_EQ(d->btnEncerrar->Caption(), "&Reabrir Romaneio");
  EXPECT_TRUE(d->DBEdit2->ReadOnly());
  EXPECT_TRUE(d->colQuantidade->ReadOnly());
  // SetUpCaso left the freight closed and the user may reopen it, so it is the seal that disables
  // the button.
  EXPECT_FALSE(d->b_FecharFrete->Enabled());
}

TEST_F(EncerramentoRomaneio, ReopeningRefusedOnceBilledAndRestoresItems) {
  // The rows are written as a finished close leaves them, so reopening is tested without running
  // the close first.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET USUARIO_LIBERACAO_FATURAMENTO = 'X', DATA_LIBERACAO_FATURAMENTO = DATA,"
      " NUMERO_LACRE = 'L-778'");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET ROTULO = 'CANCELADO', EXPEDIDO = 1");
  Pedido(103, 10, "A");
  // Order 103 holds a missing item of which 10 were ordered; QUANTIDADE_ORIGINAL is the source
  // from which reopening restores the quantity.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B', CANCELADO = 1, QUANTIDADE = 0, QUANTIDADE_ORIGINAL = 10,"
      " ROTULO = 'CANCELADO', EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 103");
  // One billed order is enough to refuse the reopening of the whole load list.
  Sql("UPDATE TALVO_VEN.PEDIDO SET DATA_FATURAMENTO = DATA_EMISSAO WHERE SEQUENCIAL_PEDIDO = 101");
  Mostra(false);
  messages->ExpectDlg("Deseja reabrir o romaneio? ", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!", ui::mtError, ui::mbOK);
  // The refusal comes after the clerk has said Yes and aborts with EAbort, and the release has to
  // remain as it was.
  EXPECT_THROW(d->btnEncerrarClick(d), ui::EAbort);
  EXPECT_TRUE(Liberado());
  EXPECT_EQ(d->btnEncerrar->Caption(), "&Reabrir Romaneio");

  Sql("UPDATE TALVO_VEN.PEDIDO SET DATA_FATURAMENTO = NULL");
  // The screen is built again so that it starts from the orders as they are now, with none billed.
  Mostra(false);
  messages->ExpectDlg("Deseja reabrir o romaneio? ", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  d->btnEncerrarClick(d);
  EXPECT_FALSE(Liberado());
  // Reopening removes the seal along with the release, since a seal that stayed would show the
  // load list as closed again.
  EXPECT_TRUE(Valor("SELECT NUMERO_LACRE FROM TALVO_VEN.ROMANEIO").IsNull());
  // missing items of mode B get their ordered quantity back; EXPEDIDO is 0 everywhere
  EXPECT_EQ(Valor("SELECT NVL(ROTULO, '-') || '/' || EXPEDIDO || '/' || QUANTIDADE || '/' || CANCELADO"
                  " FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 103").AsString(),
            "-/0/10/1");
  EXPECT_EQ(Valor("SELECT SUM(EXPEDIDO) FROM TALVO_VEN.ITEM_PEDIDO").AsInteger(), 0);
  EXPECT_EQ(d->btnEncerrar->Caption(), "&Fechar Romaneio");
  EXPECT_FALSE(d->DBEdit2->ReadOnly());
  EXPECT_FALSE(d->colQuantidade->ReadOnly());
}

}  // namespace
}  // namespace fat
