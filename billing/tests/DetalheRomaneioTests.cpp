// The load-list detail: the rules every post of a load-list row passes, the
// closing and freight actions that open the detail, what the detail decides
// when shown, its header fields, its items with the client's credit limits,
// its save, and the review pictures.
#include "database/Schema.h"
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "billing/U_Faturamento_Detalhe.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/tests/FaturamentoTeste.h"
#include "database/packages/Packages.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"
#include "platform/ui/Events.h"

namespace fat {
namespace {

// Base fixture of every test here. SetUp builds load list 10 with order 101, carrier 5 and the
// active/inactive pairs the rules are tried on. A test then changes rows with Sql, calls
// AbreFaturamento for the billing screen f, and either CriaDetalhe, which creates the detail
// without showing it, or MostraDetalhe, which runs its opening work on the row in edit. Both need
// AbreFaturamento first, since the detail works on the current row of f->Q_Romaneio.
class DetalheRomaneio : public FaturamentoTeste {
protected:
  // Also called by hand from the table-driven tests, after TearDown, to give each row of a table
  // fresh data. The base SetUp goes first because all the statements after it write into the
  // database it prepares.
  void SetUp() override {
    FaturamentoTeste::SetUp();
    // Entities come as counterparts: carrier 50 is active and 51 is not, person 60 is active and
    // 61 is not. Entity 70 stands behind the client and 52 behind the carrier that is the company
    // itself.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, TIPO_ENTIDADE) VALUES "
        "(50, 'Transportes Rápidos', 1, 'J'), (51, 'Transportes Parados', 0, 'J'), (60, 'João Motorista', 1, 'F'),"
        "(61, 'Pedro Inativo', 0, 'F'), (70, 'Mercado Bom Preço', 1, 'J'), (52, 'Frete Próprio', 1, 'J')");
    // Carriers 5, 6 and 7 point to entities 50, 51 and 52, so carrier 6 is inactive through its
    // entity and not through a flag of its own. Carrier 5 has a punctuated CGC, the others bare
    // digits.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
        "(5, 50, 'Transportes Rápidos', '11.222.333/0001-44'), (6, 51, 'Transportes Parados', '22333444000155'),"
        "(7, 52, 'Frete Próprio', '99888777000166')");
    // Gives company 1 the same number as carrier 7. That match is what makes carrier 7 the
    // company's own and leaves carrier 5 a third party.
    Sql("UPDATE TALVO_FIS.EMPRESA SET CNPJ = '99888777000166' WHERE CODIGO_EMPRESA = 1");
    // The load list stores the employee code (7 or 8), not the key (1 or 2). As the two differ, a
    // lookup through the wrong column finds nobody and the driver tests fail.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES "
        "(1, 7, 'João Motorista', 60), (2, 8, 'Pedro Inativo', 61)");
    // Vehicle 20 has the same plate as load list 10. Tests that check where a plate came from must
    // therefore blank the load list's plate first.
    Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, ATIVO_INATIVO) VALUES "
        "(20, 'Volvo FH', 'ABC1D23', 'A'), (99, 'Scania velho', 'XYZ9A87', 'I')");
    // Key 30 and code 3 differ on purpose of the test: a row that types code 3 and then finds 30
    // shows that the code was translated into the key.
    Sql("INSERT INTO TALVO_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO) VALUES (30, 3, 'Centro')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
        "(200, 70, 'Mercado Bom Preço', '33444555000166')");
    Sql("INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'Emitente'),"
        "(1, 'Destinatário'), (2, 'Terceiros'), (9, 'Sem frete')");
    Parametros(1, db::Value(0));
    Cria({.seq = 10, .placa = "ABC1D23", .uf = "MS", .modalidade = db::Value(0)});
    // With an active carrier in place, the modality 0 row passes the carrier rule as it stands. A
    // case that expects a refusal for the carrier has to remove or replace it.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5, DATA_SAIDA = DATA WHERE SEQUENCIAL_ROMANEIO = 10");
    Pedido(101, 10, "A");
  }
  // Frees the detail before the base fixture tears down, because the detail holds a pointer to
  // f->Q_Romaneio in MainTable. Setting d to null lets the method run again when a table calls it
  // per row and gtest calls it once more at the end. The global is cleared only if it still names
  // this fixture's screen.
  void TearDown() override {
    if (d) ui::Free(d);
    d = nullptr;
    if (F_Faturamento == f) F_Faturamento = nullptr;
    FaturamentoTeste::TearDown();
  }

  // The billing screen listing every load list, on load list 10.
  void AbreFaturamento() {
    // Abre has to come first, since the global takes the screen that f holds afterwards.
    Abre();
    F_Faturamento = f;
    MarcaSituacoes(true, true, true, true);
    f->b_executaClick(f);
    // Leaves the list on load list 10, the row that Grava and the detail then edit. A failed
    // ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(10)));
  }
  // The detail screen over the current load list (created, not shown).
  TF_Faturamento_Detalhe_Romaneio* CriaDetalhe() {
    d = app->CreateForm<TF_Faturamento_Detalhe_Romaneio>();
    // Replaces the detail's wait with a recorder. A retry then costs no real time, and a test can
    // compare the requested milliseconds with the ones it expects.
    d->Espera = [this](int ms) { esperas.push_back(ms); };
    return d;
  }
  // The detail shown (not modally) on the load list in edit state.
  TF_Faturamento_Detalhe_Romaneio* MostraDetalhe() {
    CriaDetalhe();
    d->MainTable = &f->Q_Romaneio;
    // Edit must come before Show: while it opens, the detail can write to the row, for example the
    // container number of an order, and a dataset takes field values only in an editing state.
    f->Q_Romaneio.Edit();
    d->Show();
    return d;
  }
  // Edits the row and posts it: true when the post went through.
  bool Grava(const std::function<void(db::Query&)>& edita) {
    // Counterpart of ItensRomaneio::Peso for the load list itself. Only EAbort counts as a refusal
    // by a rule; any other exception passes through and fails the test. A refused row is
    // cancelled, so its values do not linger in the dataset.
    db::Query& q = f->Q_Romaneio;
    // A row that is already being edited is left as it is, so values typed before the call are
    // posted together with those of edita.
    if (q.State() == db::DataSetState::Browse) q.Edit();
    edita(q);
    try {
      q.Post();
      return true;
    } catch (const ui::EAbort&) {
      q.Cancel();
      return false;
    }
  }
  void Campo(db::Query& q, const char* c, const db::Value& v) { q.FieldByName(c).SetValue(v); }

public:
  // Public because the table rows reach the detail through a DetalheRomaneio reference. C++
  // refuses access to a protected member through a base-class reference, even inside a test class
  // derived from this one.
  TF_Faturamento_Detalhe_Romaneio* d = nullptr;
  // Milliseconds of each wait the detail asked for, in order. SetUp does not empty the list, so a
  // test that looks at a second phase clears it first.
  std::vector<int> esperas;
};

// --- the rules of a load-list post ------------------------------------------------------------

struct Mensagem {
  // Expected refusal. The kind decides which other field matters: a MessageDlg is matched by text
  // and tipo, a MessageBox by text and titulo.
  ui::MessageKind kind;
  std::string texto;
  ui::MsgDlgType tipo = ui::mtWarning;
  std::string titulo;
};
Mensagem Dlg(ui::MsgDlgType t, std::string s) { return {ui::MessageKind::MessageDlg, std::move(s), t, {}}; }
// The mtWarning here merely fills the position; for a MessageBox the loop passes text and title
// and never reads tipo.
Mensagem Box(std::string s, std::string titulo) { return {ui::MessageKind::MessageBox, std::move(s), ui::mtWarning, std::move(titulo)}; }

// Slow by nature (several seconds): each of its thirty-one rows starts from fresh rows and a fresh
// billing screen, since a refused post leaves the screen in the state that row is about.
TEST_F(DetalheRomaneio, EveryPostPassesTheRulesInOrder) {
  // One row of the table. prepara changes data once the screens exist, edita types into the load
  // list, and recusa is the one message expected; an empty recusa means that the post must go
  // through. confere looks at the row after the post.
  struct Caso {
    const char* nome;
    std::function<void(DetalheRomaneio&)> prepara;
    std::function<void(db::Query&)> edita;
    std::optional<Mensagem> recusa;
    bool detalhe = true;
    // These go into the billing screen's flags just before the post. The defaults have the save
    // rules on and no freight being edited; rows about the freight justification turn grava off
    // and gravandoFrete on.
    bool grava = true, frete = false, gravandoFrete = false;
    std::function<void(DetalheRomaneio&)> confere = nullptr;
  };
  const std::string semOsso =
      "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui carregamento de carne "
      "com osso!";
  // Makes product 1 bone-in meat and ships 4 pieces of it, which sets the ceiling for hooks at 4.
  // Typing -5 is judged as 5 and refused, while -4 is judged as 4 and passes.
  auto osso = [](DetalheRomaneio& t) {
    t.Sql("UPDATE TALVO_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 1");
    t.Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 4 WHERE SEQUENCIAL_ITEM_PEDIDO = 101");
  };
  // Builds a prepara step that inserts CT-e order 900 with the given state, trips left and issuer.
  // The issuer is an entity key: 50 belongs to the load list's carrier, 51 to another one. The
  // inner lambda copies its values because it runs long after this call has returned; the state is
  // a string literal, so its pointer stays valid.
  auto cte = [](const char* situacao, int viagens, int emitente) {
    return [=](DetalheRomaneio& t) {
      t.Sql("INSERT INTO TALVO_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, CODIGO_EMPRESA, ID_REMETENTE, SITUACAO, QUANTIDADE_VIAGENS)"
            " VALUES (900, 1, :e, :s, :v)",
            {{"e", emitente}, {"s", situacao}, {"v", viagens}});
    };
  };
  // The rows are positional, in the order of Caso's fields, so a new field belongs at the end with
  // a default. Neighbouring rows often differ in a single value, which pins the outcome on that
  // value. The captured this stays valid throughout, since TearDown and SetUp renew the data and
  // screens but not the test object.
  const Caso casos[] = {
      {"a seal while freight is edited needs the freight closed", nullptr,
       [this](db::Query& q) { Campo(q, "NUMERO_LACRE", db::Value("L9")); },
       Dlg(ui::mtWarning, "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"), true,
       true, true},
      {"released for billing: the seal passes", nullptr,
       [this](db::Query& q) {
         Campo(q, "NUMERO_LACRE", db::Value("L9"));
         // The releasing user is the one difference from the row above, where the same seal under
         // freight editing is refused.
         Campo(q, "USUARIO_LIBERACAO_FATURAMENTO", db::Value("CHEFE"));
       },
       std::nullopt, true, true, true},
      {"multi-CT-e needs the operation type",
       [](DetalheRomaneio& t) { t.Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1"); },
       [](db::Query&) {},
       Dlg(ui::mtInformation, "Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.")},
      {"without multi-CT-e the operation type is cleared", nullptr,
       [this](db::Query& q) { Campo(q, "ID_TIPO_OPERACAO_TRANSP", db::Value(4)); }, std::nullopt, true, true, false,
       false, [](DetalheRomaneio& t) { EXPECT_TRUE(t.f->Q_Romaneio.FieldByName("ID_TIPO_OPERACAO_TRANSP").IsNull()); }},
      {"a selection-only post skips the vehicle check", nullptr,
       [this](db::Query& q) {
         // Vehicle 99 is inactive and would stop the post by itself, as the next row shows.
         // Changing SELECAO_EDOC in the same post is what makes the vehicle check step aside.
         Campo(q, "CODIGO_VEICULO", db::Value(99));
         Campo(q, "SELECAO_EDOC", db::Value(1));
       },
       std::nullopt},
      {"the same vehicle without the selection is refused", nullptr,
       [this](db::Query& q) { Campo(q, "CODIGO_VEICULO", db::Value(99)); },
       Dlg(ui::mtWarning, "Atenção! Veículo encontra-se Inativo no sistema. Verifique!")},
      {"an unknown vehicle", nullptr, [this](db::Query& q) { Campo(q, "CODIGO_VEICULO", db::Value(123)); },
       Dlg(ui::mtWarning, "Atenção! Veículo não localizado. Verifique!")},
      {"a seal on an order not expedited",
       [](DetalheRomaneio& t) { t.Sql("UPDATE TALVO_VEN.PEDIDO SET EXPEDIDO = 0"); },
       [this](db::Query& q) { Campo(q, "NUMERO_LACRE", db::Value("L9")); },
       Box("Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram encerrados na "
           "Expedição. Por favor, verifique!",
           ".:: Advertência ::.")},
      {"the same seal without the detail screen passes",
       [](DetalheRomaneio& t) { t.Sql("UPDATE TALVO_VEN.PEDIDO SET EXPEDIDO = 0"); },
       [this](db::Query& q) { Campo(q, "NUMERO_LACRE", db::Value("L9")); }, std::nullopt, false},
      {"no carrier for modality 0", nullptr,
       [this](db::Query& q) { Campo(q, "SEQUENCIAL_TRANSPORTADORA", db::Value()); },
       Dlg(ui::mtError, "É necessário selecionar a Transportadora !")},
      {"modality 9 needs no transport; its sector is cleared", nullptr,
       [this](db::Query& q) {
         // With modality 0 a missing carrier is refused, as in the row above; here modality 9 lets
         // it pass.
         Campo(q, "SEQUENCIAL_TRANSPORTADORA", db::Value());
         Campo(q, "CODIGO_MODALIDADE_FRETE", db::Value(9));
         Campo(q, "CODIGO_SETOR_ENTREGA", db::Value(3));
         // A key is filled in beforehand so that the null found after the post can only come from
         // the clearing.
         Campo(q, "ID_SETOR_ENTREGA", db::Value(30));
         Campo(q, "CODIGO_VEICULO", db::Value(20));
       },
       std::nullopt, true, true, false, false,
       [](DetalheRomaneio& t) { EXPECT_TRUE(t.f->Q_Romaneio.FieldByName("ID_SETOR_ENTREGA").IsNull()); }},
      {"modality 2 needs no carrier either", nullptr,
       [this](db::Query& q) {
         // Repeats the missing carrier under modality 2, to show that the exemption is not limited
         // to modality 9.
         Campo(q, "SEQUENCIAL_TRANSPORTADORA", db::Value());
         Campo(q, "CODIGO_MODALIDADE_FRETE", db::Value(2));
       },
       std::nullopt},
      {"a transport modality gets the sector's key", nullptr,
       [this](db::Query& q) { Campo(q, "CODIGO_SETOR_ENTREGA", db::Value(3)); }, std::nullopt, true, true, false, false,
       [](DetalheRomaneio& t) { EXPECT_EQ(t.f->Q_Romaneio.FieldByName("ID_SETOR_ENTREGA").AsInteger(), 30); }},
      {"hooks without bone-in meat", nullptr, [this](db::Query& q) { Campo(q, "QUANTIDADE_GANCHO", db::Value(5)); },
       Dlg(ui::mtError, semOsso)},
      {"more hooks than pieces, counted by absolute value", osso,
       [this](db::Query& q) { Campo(q, "QUANTIDADE_GANCHO", db::Value(-5)); },
       Dlg(ui::mtError, "Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (4)!")},
      {"as many hooks as pieces", osso, [this](db::Query& q) { Campo(q, "QUANTIDADE_GANCHO", db::Value(-4)); },
       std::nullopt},
      {"the weighing the company asks for",
       [](DetalheRomaneio& t) { t.Sql("UPDATE TALVO_VEN.PARAMETROS SET SOLICITA_PLACA_EXPEDICAO = 1"); },
       [](db::Query&) {}, Box("É necessário informar uma pesagem para este romaneio.", "Faturamento")},
      {"a third-party carrier that issues CT-e needs the CT-e order",
       [](DetalheRomaneio& t) {
         // Carrier 5 issues CT-e and its number differs from the company's, so the load list needs
         // a CT-e order, which the row does not have.
         t.Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 5");
         // The detail is already there because the loop creates it before prepara runs. This row
         // and the next also show it, whereas the others leave it hidden.
         t.d->Show();
       },
       [](db::Query&) {},
       Dlg(ui::mtInformation, "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de "
                              "Transporte.\r\nÉ necessário informar o Pedido CT-e. ")},
      {"the company's own carrier needs none",
       [](DetalheRomaneio& t) {
         // Carrier 7 gets the same flag as carrier 5 above, so the only thing that spares it is
         // having the company's own number.
         t.Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 7");
         t.d->Show();
       },
       [this](db::Query& q) { Campo(q, "SEQUENCIAL_TRANSPORTADORA", db::Value(7)); }, std::nullopt},
      {"CT-e order not registered", nullptr, [this](db::Query& q) { Campo(q, "ID_CTE_PEDIDO", db::Value(900)); },
       Dlg(ui::mtInformation, "Atenção! Pedido CT-e não cadastrado.")},
      {"CT-e order of another carrier", cte("A", 3, 51),
       [this](db::Query& q) { Campo(q, "ID_CTE_PEDIDO", db::Value(900)); },
       Dlg(ui::mtInformation, "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.")},
      {"CT-e order closed", cte("F", 3, 50), [this](db::Query& q) { Campo(q, "ID_CTE_PEDIDO", db::Value(900)); },
       Dlg(ui::mtInformation, "Atenção! O Pedido CT-e informado já está Fechado.")},
      {"CT-e order cancelled", cte("C", 3, 50), [this](db::Query& q) { Campo(q, "ID_CTE_PEDIDO", db::Value(900)); },
       Dlg(ui::mtInformation, "Atenção! O Pedido CT-e informado foi Cancelado.")},
      {"CT-e order without balance", cte("A", 0, 50),
       [this](db::Query& q) { Campo(q, "ID_CTE_PEDIDO", db::Value(900)); },
       Dlg(ui::mtInformation, "Atenção! O Saldo do Pedido CT-e deve ser maior que zero.")},
      {"CT-e order with balance", cte("A", 2, 50),
       [this](db::Query& q) { Campo(q, "ID_CTE_PEDIDO", db::Value(900)); }, std::nullopt},
      {"a justification of 15 characters", nullptr,
       [this](db::Query& q) { Campo(q, "JUSTIFICATIVA_ALTERACAO_FRETE", db::Value("  quinze letras!  ")); },
       Dlg(ui::mtWarning, "É Necessário informar uma Justificativa maior que 15 caracteres"), true, false, true, true},
      {"a justification of 16 characters", nullptr,
       [this](db::Query& q) { Campo(q, "JUSTIFICATIVA_ALTERACAO_FRETE", db::Value("dezesseis letras")); },
       std::nullopt, true, false, true, true},
      {"an inactive carrier", nullptr,
       [this](db::Query& q) {
         // Code and shown name are typed together. The delivery man further down, given by code
         // alone, passes although he is inactive, so a row meant to be refused must carry the name
         // too.
         Campo(q, "SEQUENCIAL_TRANSPORTADORA", db::Value(6));
         Campo(q, "RAZAO_SOCIAL", db::Value("Transportes Parados"));
       },
       Dlg(ui::mtError, "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ")},
      {"an inactive driver", nullptr,
       [this](db::Query& q) {
         Campo(q, "CODIGO_MOTORISTA", db::Value(8));
         Campo(q, "MOTORISTA_NOME", db::Value("Pedro Inativo"));
       },
       Dlg(ui::mtError, "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ")},
      {"an inactive delivery man without a shown name is not checked", nullptr,
       [this](db::Query& q) { Campo(q, "CODIGO_ENTREGADOR", db::Value(8)); }, std::nullopt},
      {"an inactive second delivery man", nullptr,
       [this](db::Query& q) {
         // The same employee 8 as in the row above, this time with a name, so the check applies
         // and refuses him.
         Campo(q, "CODIGO_ENTREGADOR2", db::Value(8));
         Campo(q, "ENTREGADOR_NOME2", db::Value("Pedro Inativo"));
       },
       Dlg(ui::mtError, "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case on fresh rows.
    TearDown();
    // gtest has already run SetUp once before the body, so even the first row starts by tearing
    // that down. After the last row gtest's own TearDown cleans up.
    SetUp();
    AbreFaturamento();
    // Has to precede prepara, because two rows call Show on the detail there. The row without a
    // detail proves that the expedition check on the seal depends on that screen.
    if (c.detalhe) CriaDetalhe();
    // The flags are set after the screens are open, so that the row's own values are in force when
    // the post runs.
    f->grava_romaneio = c.grava;
    f->frete = c.frete;
    f->GravandoFreteRomaneio = c.gravandoFrete;
    if (c.prepara) c.prepara(*this);
    // The billing screen read its parameters when it opened, before prepara could change them.
    // Without reopening, the multi-CT-e and weighing rows would be judged by the old settings.
    f->Q_Parametros.Close();
    f->Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
    f->Q_Parametros.Open();
    if (c.recusa) {
      // The expectation must be registered before the post, since the message appears during it.
      if (c.recusa->kind == ui::MessageKind::MessageBox)
        messages->ExpectBox(c.recusa->texto, c.recusa->titulo);
      else
        messages->ExpectDlg(c.recusa->texto, c.recusa->tipo, ui::mbOK);
    }
    // A row with a refusal needs false here and a row without one needs true. The pending count
    // that follows catches a post that stopped without showing the expected message.
    EXPECT_EQ(Grava(c.edita), !c.recusa.has_value());
    EXPECT_EQ(messages->Pending(), 0u);
    if (c.confere) c.confere(*this);
  }
}

TEST_F(DetalheRomaneio, ClearingARefusedSealIsAccepted) {
  AbreFaturamento();
  CriaDetalhe();
  // Changed after the screens opened, so the refusal shows that the rule looks at the orders when
  // the post happens.
  Sql("UPDATE TALVO_VEN.PEDIDO SET EXPEDIDO = 0");
  messages->ExpectBox("Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram "
                      "encerrados na Expedição. Por favor, verifique!",
                      ".:: Advertência ::.");
  // Posts directly instead of through Grava, because Grava cancels a refused row and this test
  // needs it to stay in edit.
  f->Q_Romaneio.Edit();
  Campo(f->Q_Romaneio, "NUMERO_LACRE", db::Value("L9"));
  EXPECT_THROW(f->Q_Romaneio.Post(), ui::EAbort);
  EXPECT_EQ(f->Q_Romaneio.State(), db::DataSetState::Edit) << "the row stays in edit for correction";
  // The orders are still not expedited at this point. An empty seal passes all the same, which
  // shows that the rule concerns giving a number and not the state of the orders alone.
  Campo(f->Q_Romaneio, "NUMERO_LACRE", db::Value());
  EXPECT_NO_THROW(f->Q_Romaneio.Post());
}

// TransportadoraTerceira gives two results: the return value says whether the carrier is a third
// party, and transp_conhecimento_tr tells whether it issues CT-e. The field belongs to the latest
// call, so read it before asking about another carrier.
TEST_F(DetalheRomaneio, ThirdPartyCarrierByTheCompaniesCnpj) {
  AbreFaturamento();
  // Both carriers get the flag, which leaves the company's number as the difference between them.
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1 WHERE SEQUENCIAL_TRANSPORTADORA IN (5, 7)");
  EXPECT_TRUE(f->TransportadoraTerceira(5));
  EXPECT_EQ(f->transp_conhecimento_tr, 1);
  EXPECT_FALSE(f->TransportadoraTerceira(7)) << "digits compared: the company's own CNPJ";
  EXPECT_TRUE(f->TransportadoraTerceira(404));
  // Carrier 404 counts as a third party, yet the flag falls back from 1 to 0. A value left from
  // the previous carrier would otherwise make an unknown one require a CT-e order.
  EXPECT_EQ(f->transp_conhecimento_tr, 0) << "an unknown carrier";
}

// --- closing, freight, distribution, orders ----------------------------------------------------

TEST_F(DetalheRomaneio, ClosingNeedsExactlyOneSelectedLoadList) {
  // A second load list makes "select all" tick two rows, which is needed for the refusal of more
  // than one.
  Cria({.seq = 11, .placa = "ABC1D23", .uf = "MS"});
  Pedido(111, 11, "A");
  AbreFaturamento();
  // The list stands on load list 10, but nothing is ticked. The current row does not count as a
  // selection, so both buttons refuse.
  messages->ExpectDlg("Não foi selecionado um romaneio para realizar o Fechamento.", ui::mtWarning, ui::mbOK);
  f->b_fechamento->Click();
  messages->ExpectDlg("Não foi selecionado um romaneio para exibir os pedidos.", ui::mtWarning, ui::mbOK);
  f->b_pedidos->Click();
  // From here on 10 and 11 are both ticked, and the same two buttons refuse for the opposite
  // reason.
  f->b_SelecionarTodosClick(f);
  messages->ExpectDlg("É permitido selecionar apenas 1 romaneio para realizar o Fechamento .", ui::mtWarning, ui::mbOK);
  f->b_fechamento->Click();
  messages->ExpectDlg("É permitido selecionar apenas 1 romaneio para exibir os pedidos .", ui::mtWarning, ui::mbOK);
  f->b_pedidos->Click();
  EXPECT_EQ(dialogs->Count("TF_Faturamento_Detalhe_Romaneio"), 0);
}

TEST_F(DetalheRomaneio, ClosingOpensTheDetailInTheModeTheModalityAsks) {
  // The detail opens in freight mode when freight closing is on and the modality is 0, or is 3
  // with an order that charges the client. So modality 3 with cobrarFrete 1 gives true, while
  // modality 1 with the same charge gives false.
  struct Caso {
    const char* nome;
    int modalidade;
    int fechamentoFrete;
    int cobrarFrete;
    bool frete;
  } casos[] = {
      {"freight closing off", 0, 0, 0, false},
      {"modality 0", 0, 1, 0, true},
      {"modality 3, no order charges the client", 3, 1, 0, false},
      {"modality 3, an order charges the client", 3, 1, 1, true},
      {"modality 1", 1, 1, 1, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    // The second parameter turns on the automatic refresh, without which the timer would have
    // nothing to come back to after the closing.
    Sql("UPDATE TALVO_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = :f, PESQUISA_AUTOMATICA_ROMANEIO = 1",
        {{"f", c.fechamentoFrete}});
    Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = :m", {{"m", c.modalidade}});
    Sql("UPDATE TALVO_VEN.PEDIDO SET COBRAR_FRETE_VENDA = :c", {{"c", c.cobrarFrete}});
    AbreFaturamento();
    f->Q_Parametros.Close();
    f->Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
    f->Q_Parametros.Open();
    // Only load list 10 exists here, so selecting all ticks exactly one row, as the closing
    // demands.
    f->b_SelecionarTodosClick(f);
    // Set to true beforehand, so that a false seen inside the detail is the work of the click.
    f->grava_romaneio = true;
    // The starting values for the save rules and the timer are the opposite of what a freight
    // opening should show, so a handler that never ran would be noticed.
    bool freteNaTela = false, gravaNaTela = true, timerNaTela = true;
    // Stands in for the modal detail and records the billing screen's state while the detail would
    // be open. After the click these flags may already have been set back.
    dialogs->On("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form&) {
      freteNaTela = f->frete;
      gravaNaTela = f->grava_romaneio;
      timerNaTela = f->Timer1->Enabled();
      // Cancel drops the row's edit and CancelUpdates the cached changes, so the click returns as
      // if the user had left without saving.
      f->Q_Romaneio.Cancel();  // leaves without changes
      f->Q_Romaneio.CancelUpdates();
      return static_cast<int>(ui::mrCancel);
    });
    f->b_fechamento->Click();
    EXPECT_EQ(dialogs->Count("TF_Faturamento_Detalhe_Romaneio"), 1);
    EXPECT_EQ(freteNaTela, c.frete);
    // The two flags go opposite ways: modality 0 opens with frete true and grava_romaneio false,
    // modality 1 with frete false and grava_romaneio true.
    EXPECT_EQ(gravaNaTela, !c.frete) << "freight editing leaves the save rules off";
    EXPECT_FALSE(timerNaTela) << "no refresh while the detail is open";
    EXPECT_TRUE(f->Timer1->Enabled()) << "the company's refresh comes back";
    EXPECT_EQ(F_Faturamento_Detalhe_Romaneio, nullptr) << "the detail is released";
    EXPECT_EQ(f->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 10) << "the list keeps its row";
  }
}

TEST_F(DetalheRomaneio, ClosingRefusals) {
  AbreFaturamento();
  f->b_SelecionarTodosClick(f);
  // Reader items not closed at the expedition under billing by reader.
  f->forma_faturamento = "R";
  // The load list itself must be marked for the reader too; together with billing mode "R" and the
  // open reader items below, this sets up the refusal.
  f->Q_Romaneio.Edit();
  Campo(f->Q_Romaneio, "LOCAL_EXPEDICAO", db::Value("L"));
  f->Q_Romaneio.Post();
  // Every item becomes a reader item that the expedition has not closed, the condition the first
  // refusal names.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L', EXPEDIDO = 0");
  messages->ExpectDlg("Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, verifique! ",
                      ui::mtError, ui::mbOK);
  f->b_fechamento->Click();
  // A slaughter transfer order closed it.
  Sql("INSERT INTO TALVO_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_ROMANEIO) VALUES (1, 10)");
  // The reader items are still open, yet the same click now shows the transfer message alone. The
  // transfer order is therefore checked before the items.
  messages->ExpectDlg("Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de "
                      "Transferência Abate",
                      ui::mtInformation, ui::mbOK);
  f->b_fechamento->Click();
  EXPECT_EQ(dialogs->Count("TF_Faturamento_Detalhe_Romaneio"), 0);
  // Load list 11 has no transfer order, so the answer follows the given number and not the ticked
  // row.
  EXPECT_FALSE(f->RomaneioOrdemTransferenciaAbate(11));
}

// The freight button opens the detail with frete on, whatever the modality, and after it closes
// decides anew whether billing is possible. Both openings are cancelled, so the change in
// b_faturar comes from the item quantities.
TEST_F(DetalheRomaneio, FreightEntryEnablesBillingByTheShippedItems) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");
  AbreFaturamento();
  f->Q_Parametros.Close();
  f->Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
  f->Q_Parametros.Open();
  bool freteNaTela = false;
  dialogs->On("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form&) {
    freteNaTela = f->frete;
    f->Q_Romaneio.Cancel();
    return static_cast<int>(ui::mrCancel);
  });
  f->b_freteClick(f);
  EXPECT_TRUE(freteNaTela);
  // The mode must end with the detail; left on, it would make later posts follow the rules for
  // freight editing.
  EXPECT_FALSE(f->frete);
  EXPECT_TRUE(f->b_faturar->Enabled()) << "the order has a quantity to bill";
  EXPECT_TRUE(f->Timer1->Enabled());
  // All three quantities go to zero, leaving nothing to bill. The second click uses the same
  // dialog handler and must switch off both the button and the menu entry.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 0, QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0");
  f->b_freteClick(f);
  EXPECT_FALSE(f->b_faturar->Enabled());
  EXPECT_FALSE(f->Faturar1->Enabled);
}

TEST_F(DetalheRomaneio, DistributionAndOrdersOpenTheirScreensAndReArmTheTimer) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");
  AbreFaturamento();
  f->Q_Parametros.Close();
  f->Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
  f->Q_Parametros.Open();
  // Switched off by hand, so that finding it on after the action proves that the action started it
  // again.
  f->Timer1->SetEnabled(false);
  // No merchant mode: the manual invoices, with the timer off while they are open.
  bool timerLigado = true;
  // Reads the timer from inside the dialog, the one moment when it is expected to be off.
  dialogs->On("TF_Gera_Nota_Saida", [&](ui::Form&) {
    timerLigado = f->Timer1->Enabled();
    return static_cast<int>(ui::mrCancel);
  });
  // The question is answered with yes in advance; it comes up while the distribution without a
  // merchant mode runs.
  messages->ExpectBox("Deseja Sair?", "Confirmação", ui::IDYES);
  f->b_distribuirClick(f);
  EXPECT_EQ(dialogs->Count("TF_Gera_Nota_Saida"), 1);
  EXPECT_FALSE(timerLigado);
  EXPECT_TRUE(f->Timer1->Enabled());
  // The merchant modes open the distribution by quantity ("A") or by weight ("M").
  for (const char* modo : {"A", "M"}) {
    SCOPED_TRACE(modo);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = :m", {{"m", std::string(modo)}});
    // Q_Parametros keeps the company given to ParamByName earlier, so closing and opening is
    // enough to read the new mode.
    f->Q_Parametros.Close();
    f->Q_Parametros.Open();
    const char* tela = std::string(modo) == "A" ? "TF_DistribuicaoMarchant" : "TF_DistribuicaoMarchantPeso";
    // Back to true for each mode, so the false expected below has to come from the dialog of this
    // pass.
    timerLigado = true;
    dialogs->On(tela, [&](ui::Form&) {
      timerLigado = f->Timer1->Enabled();
      return static_cast<int>(ui::mrCancel);
    });
    f->b_distribuirClick(f);
    EXPECT_EQ(dialogs->Count(tela), 1);
    EXPECT_FALSE(timerLigado);
  }
  // The orders button needs exactly one ticked load list, and load list 10 is the only one here.
  f->b_SelecionarTodosClick(f);
  f->Timer1->SetEnabled(false);
  std::string pedidos;
  dialogs->On("TF_Faturamento_Detalhe", [&](ui::Form& d) {
    // The cast holds because the handler is registered under this very class name. Reading the
    // order inside the handler avoids touching the form after it has closed.
    pedidos = static_cast<TF_Faturamento_Detalhe&>(d).Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").AsString();
    return static_cast<int>(ui::mrCancel);
  });
  f->b_pedidos->Click();
  EXPECT_EQ(pedidos, "101") << "the orders of the ticked load list";
  EXPECT_TRUE(f->Timer1->Enabled());
}

// --- showing the detail --------------------------------------------------------------------------

TEST_F(DetalheRomaneio, PlateMasksByStateCountryAndForeignClients) {
  // The state picks the mask: "SP" gives "lll 9a99", while "XX" or no state gives "lll9a99". A
  // company or a client abroad overrides that with an empty mask and marks the order as an export.
  struct Caso {
    const char* nome;
    const char* uf;
    int pais;
    const char* tipoEntidade;
    std::string mascara;
    bool exportacao;
  } casos[] = {
      {"a Brazilian state", "SP", 55, "J", "lll 9a99", false},
      {"a state outside the 27", "XX", 55, "J", "lll9a99", false},
      {"no state", "", 55, "J", "lll9a99", false},
      {"a company abroad", "SP", 5860, "J", "", true},
      {"a client abroad", "SP", 55, "E", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    Sql("UPDATE TALVO_VEN.ROMANEIO SET UF_PLACA = :u", {{"u", *c.uf ? db::Value(c.uf) : db::Value()}});
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = :p", {{"p", c.pais}});
    // Entity 70 is the client behind the order on load list 10. Its type alone turns the last row
    // into an export, as the company stays in country 55.
    Sql("UPDATE TALVO_VEN.ENTIDADE SET TIPO_ENTIDADE = :t WHERE ID_ENTIDADE = 70", {{"t", c.tipoEntidade}});
    AbreFaturamento();
    MostraDetalhe();
    EXPECT_EQ(d->dbePlacaVeiculo->EditMask(), c.mascara);
    EXPECT_EQ(d->dbePlacaCarreta->EditMask(), "");
    EXPECT_EQ(d->v_pedido_exportacao, c.exportacao);
    // MascaraPlaca looks at the state alone. For the two rows abroad it still answers "lll 9a99",
    // so emptying the mask is a separate decision taken when the detail is shown.
    EXPECT_EQ(d->MascaraPlaca(c.uf), *c.uf && std::string(c.uf) == "SP" ? "lll 9a99" : "lll9a99");
  }
}

TEST_F(DetalheRomaneio, ContainerPanelByContainersOrTheCompanysCountry) {
  struct Caso {
    const char* nome;
    bool container;
    int paisConfig;
    bool painel;
    std::string numero;
  } casos[] = {
      {"a container of an order", true, 55, true, "MSKU1234567"},
      {"no container, company of country 5860", false, 5860, true, "TYPED-1"},
      {"no container, Brazil", false, 55, false, "TYPED-1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = :p", {{"p", c.paisConfig}});
    // Each row starts with a typed number. In the first, the order's container replaces it with
    // MSKU1234567; in the other two TYPED-1 must survive the opening.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_CONTAINER = 'TYPED-1'");
    if (c.container)
      Sql("INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (1, 101, 'MSKU1234567')");
    AbreFaturamento();
    MostraDetalhe();
    EXPECT_EQ(d->Panel5->Visible(), c.painel);
    EXPECT_EQ(f->Q_Romaneio.FieldByName("NUMERO_CONTAINER").AsString(), c.numero);
  }
}

TEST_F(DetalheRomaneio, TabsByItemsBranchAndCertificates) {
  // The item tabs exclude each other: items without reader appear in the usual tab, or in the
  // Bralmira tab when the branch is OUTR, and reader items alone show neither. The certificate tab
  // follows its own parameter.
  struct Caso {
    const char* nome;
    const char* ramo;
    const char* modo;
    int csn;
    bool itens, bralmira, certificados;
  } casos[] = {
      {"items without reader", "FRIG", "B", 0, true, false, false},
      {"items without reader, branch OUTR", "OUTR", "B", 0, false, true, false},
      {"reader items only", "FRIG", "L", 0, false, false, false},
      {"certificates switched on", "FRIG", "B", 1, true, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = :r WHERE CODIGO_EMPRESA = 1", {{"r", c.ramo}});
    // Mode "B" makes the order's items count as items without reader and "L" as reader items,
    // which decides whether there is anything for the item tabs to show.
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = :m", {{"m", c.modo}});
    Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CONTROLE_CSN = :c", {{"c", c.csn}});
    AbreFaturamento();
    MostraDetalhe();
    EXPECT_EQ(d->TabPedidoSemLeitor->TabVisible(), c.itens);
    EXPECT_EQ(d->TabPedidoSemLeitorBralmira->TabVisible(), c.bralmira);
    EXPECT_EQ(d->TabSheet3->TabVisible(), c.certificados);
    EXPECT_EQ(d->dbeCarregamento->Visible(), c.certificados);
    EXPECT_EQ(d->GroupBox4->Visible(), true);
  }
}

TEST_F(DetalheRomaneio, InvoicedLoadListKeepsItsHeaderAndCannotBeClosed) {
  for (bool faturado : {false, true}) {
    SCOPED_TRACE(faturado ? "with an invoice" : "without invoices");
    TearDown();
    SetUp();
    // The invoice is there before the screens open, because the detail decides what it locks when
    // it is shown.
    if (faturado) Nota(501, 101, "I");
    AbreFaturamento();
    MostraDetalhe();
    // An invoice locks the header panel, the carrier field, the vehicle button and the closing
    // together; without one all four stay usable. The loop runs both states so that a control
    // locked in both cases would be noticed.
    EXPECT_EQ(d->Panel1->Enabled(), !faturado);
    EXPECT_EQ(d->DBEdit2->ReadOnly(), faturado);
    EXPECT_EQ(d->b_veiculo->Enabled(), !faturado);
    EXPECT_EQ(d->btnEncerrar->Enabled(), !faturado) << "\"&Fechar Romaneio\" only without a billing date";
  }
}

// --- header fields ----------------------------------------------------------------------------

TEST_F(DetalheRomaneio, CteOrderOnTheHeaderChecksInOrder) {
  AbreFaturamento();
  MostraDetalhe();
  // Each order fails at most one check: 900 belongs to another carrier, 901 is closed, and 902 has
  // the right issuer, is open and has one trip left.
  Sql("INSERT INTO TALVO_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, CODIGO_EMPRESA, ID_REMETENTE, SITUACAO, QUANTIDADE_VIAGENS)"
      " VALUES (900, 1, 51, 'A', 1), (901, 1, 50, 'F', 1), (902, 1, 50, 'A', 1)");
  struct Caso {
    db::Value id;
    const char* mensagem;
    // The field's exit uses another dialog type than the post for the same texts: the wrong issuer
    // and the closed order come as mtConfirmation here and as mtInformation in the post rules.
    ui::MsgDlgType tipo;
  } casos[] = {
      {db::Value(), nullptr, ui::mtInformation},
      {db::Value(777), "Atenção! Pedido CT-e não cadastrado.", ui::mtInformation},
      {db::Value(900), "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.", ui::mtConfirmation},
      {db::Value(901), "Atenção! O Pedido CT-e informado já está Fechado.", ui::mtConfirmation},
      {db::Value(902), nullptr, ui::mtInformation},
  };
  for (const Caso& c : casos) {
    // The row stays in edit for the whole loop, so each value simply replaces the refused one
    // before it. The leading null shows that leaving the field empty raises nothing.
    Campo(f->Q_Romaneio, "ID_CTE_PEDIDO", c.id);
    if (c.mensagem) {
      messages->ExpectDlg(c.mensagem, c.tipo, ui::mbOK);
      EXPECT_THROW(d->edtPedidoCTeExit(d), ui::EAbort);
    } else {
      EXPECT_NO_THROW(d->edtPedidoCTeExit(d));
    }
  }
}

TEST_F(DetalheRomaneio, WeighingTicketFillsThePlateFromTheTicket) {
  Sql("INSERT INTO TALVO_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, DESCRICAO, CONFERE_FATURAMENTO) VALUES (1, 'Expedição', 1)");
  // Ticket 41 is from today and has no state. Ticket 42 is ten days old, past the three days that
  // the refusal text names.
  Sql("INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, PLACA, UF_PLACA, DATA_CRIACAO,"
      " TARA, PESO_LIQUIDO) VALUES (41, 1, 1, 'QWE4R56', NULL, :h, 9000, 18000), (42, 1, 1, 'QWE4R56', 'PR', :velha, 9000, 1)",
      {{"h", hoje}, {"velha", hoje - 10}});
  // Without a plate of its own, the load list can only show QWE4R56 if the ticket supplied it.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET PLACA_VEICULO = NULL, UF_PLACA = NULL");
  AbreFaturamento();
  MostraDetalhe();
  Campo(f->Q_Romaneio, "ID_PESAGEM", db::Value(41));
  d->DBEdit13Exit(d);
  EXPECT_EQ(f->Q_Romaneio.FieldByName("PLACA_VEICULO").AsString(), "QWE4R56");
  // While a ticket supplies the plate, the field is locked, so the plate cannot drift from the
  // weighing. Clearing the ticket at the end of the test opens it again.
  EXPECT_FALSE(d->dbePlacaVeiculo->Enabled());
  EXPECT_TRUE(d->cmbUF->Enabled()) << "a ticket without state leaves the state to type";
  // A ticket the weighing rules refuse: its text, the value stays.
  Campo(f->Q_Romaneio, "ID_PESAGEM", db::Value(42));
  messages->ExpectDlg("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova "
                      "pesagem!\r\n",
                      ui::mtWarning, ui::mbOK);
  d->DBEdit13Exit(d);
  EXPECT_EQ(f->Q_Romaneio.FieldByName("ID_PESAGEM").AsInteger(), 42);
  // An empty ticket is accepted without a message and ends the link, unlike the refused ticket 42,
  // which stays in the field for correction.
  Campo(f->Q_Romaneio, "ID_PESAGEM", db::Value());
  d->DBEdit13Exit(d);
  EXPECT_TRUE(d->dbePlacaVeiculo->Enabled());
}

TEST_F(DetalheRomaneio, PostalCodesMustExistAndProductBringsNcmAndGtin) {
  Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO) VALUES ('79000000', 'Rua A')");
  Sql("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (1, '02013000')");
  // The product points to material 5, for which no bar code is set up. Its NCM is therefore found
  // while its GTIN stays empty.
  Sql("UPDATE TALVO_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1, CODIGO_MATERIAL = 5 WHERE SEQUENCIAL_PRODUTO = 1");
  AbreFaturamento();
  MostraDetalhe();
  Campo(f->Q_Romaneio, "CEP_INICIAL", db::Value("79000000"));
  EXPECT_NO_THROW(d->DBE_CEPInicialExit(d));
  // A value containing quotes has to be looked up as plain text. It matches no postal code and
  // gets the ordinary message.
  Campo(f->Q_Romaneio, "CEP_FINAL", db::Value("1' OR '1'='1"));
  messages->ExpectDlg("CEP Inexistente. Por Favor, verifique!", ui::mtError, ui::mbOK);
  EXPECT_THROW(d->DBE_CEPFinalExit(d), ui::EAbort);
  // An unknown postal code is cleared before the abort, whereas a refused weighing ticket keeps
  // its value.
  EXPECT_TRUE(f->Q_Romaneio.FieldByName("CEP_FINAL").IsNull());

  Campo(f->Q_Romaneio, "CODIGO_PRODUTO", db::Value("1001"));
  d->DBEProdPredominanteExit(d);
  // The user types the product code 1001, and the exit stores the product's key 1 beside it.
  EXPECT_EQ(f->Q_Romaneio.FieldByName("SQ_PRODUTO_PREDOMINANTE").AsInteger(), 1);
  EXPECT_EQ(d->lblNCM->Caption(), "02013000");
  EXPECT_EQ(d->lblGTIN->Caption(), "");
  Campo(f->Q_Romaneio, "CODIGO_PRODUTO", db::Value("nada"));
  messages->ExpectDlg("Produto não encontrado. Por favor, verifique!", ui::mtError, ui::mbOK);
  EXPECT_THROW(d->DBEProdPredominanteExit(d), ui::EAbort);
  // A product that is not found sets the caption back to "-", so the NCM of the previous product
  // does not stay on screen.
  EXPECT_EQ(d->lblNCM->Caption(), "-");
}

TEST_F(DetalheRomaneio, VehicleBringsItsCrewAndIsCheckedOncePerCode) {
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, PLACA_CARRETA, ATIVO_INATIVO) VALUES "
      "(21, 'Atego', 'DEF2G34', NULL, 'A'), (22, 'Accelo', 'GHI3J45', 'CAR9R99', 'A')");
  Sql("INSERT INTO TALVO_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) VALUES "
      "(20, 7, NULL), (21, 7, 7)");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_VEICULO = 99");  // inactive since the load list got it
  struct Caso {
    const char* nome;
    int veiculo;
    const char* motorista;   // code shown afterwards ("" none)
    const char* entregador;
    const char* placa;
  } casos[] = {
      {"a default driver, no delivery man", 20, "7", "", "ABC1D23"},
      {"driver and delivery man", 21, "7", "7", "DEF2G34"},
      {"no defaults: both cleared, the trailer's plate", 22, "", "", "CAR9R99"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, PLACA_CARRETA, ATIVO_INATIVO) VALUES "
        "(21, 'Atego', 'DEF2G34', NULL, 'A'), (22, 'Accelo', 'GHI3J45', 'CAR9R99', 'A')");
    // Vehicle 22 has no defaults row, vehicle 20 names a driver only, and 21 names both. Defaults
    // that are missing must empty the load list's crew and not keep the former one.
    Sql("INSERT INTO TALVO_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) VALUES "
        "(20, 7, NULL), (21, 7, 7)");
    Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_VEICULO = 99");
    AbreFaturamento();
    MostraDetalhe();
    // The vehicle the load list had passes unchecked, inactive as it is.
    EXPECT_NO_THROW(d->DBEdit7Exit(d));
    // Load list 10 starts with the plate of vehicle 20, so the first row would match even if
    // nothing had been filled in. Blanking it makes the plate come from the vehicle.
    Campo(f->Q_Romaneio, "PLACA_VEICULO", db::Value());
    Campo(f->Q_Romaneio, "CODIGO_VEICULO", db::Value(c.veiculo));
    d->DBEdit7Exit(d);
    EXPECT_EQ(f->Q_Romaneio.FieldByName("CODIGO_MOTORISTA").AsString(), c.motorista);
    EXPECT_EQ(f->Q_Romaneio.FieldByName("CODIGO_ENTREGADOR").AsString(), c.entregador);
    EXPECT_EQ(f->Q_Romaneio.FieldByName("MOTORISTA_NOME").AsString(), *c.motorista ? "João Motorista" : "");
    // Vehicle 22 has two plates, GHI3J45 and the trailer's CAR9R99, and the trailer's is the one
    // taken.
    EXPECT_EQ(f->Q_Romaneio.FieldByName("PLACA_VEICULO").AsString(), c.placa);
    // The accepted code is remembered, which is why leaving the field again with the same vehicle
    // skips the check.
    EXPECT_EQ(d->vCodigoVeiculoOld, c.veiculo);
  }
  // A refused code is checked again on every exit.
  Campo(f->Q_Romaneio, "CODIGO_VEICULO", db::Value(123));
  // Code 123 is refused and so not remembered as accepted. The second exit must therefore show the
  // same message again.
  for (int i = 0; i < 2; ++i) {
    messages->ExpectDlg("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, ui::mbOK);
    EXPECT_THROW(d->DBEdit7Exit(d), ui::EAbort);
  }
  // An inactive driver is refused on its exit.
  Campo(f->Q_Romaneio, "CODIGO_MOTORISTA", db::Value(8));
  messages->ExpectDlg("Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
                      ui::mtError, ui::mbOK);
  EXPECT_THROW(d->DBEdit8Exit(d), ui::EAbort);
}

// The sources are added from the weakest to the strongest, and after each insert the answer must
// change. The order of the inserts matters: with the material's bar code in first, the other
// sources would never be seen.
TEST_F(DetalheRomaneio, GtinOrderOfPrecedence) {
  AbreFaturamento();
  CriaDetalhe();
  // The product names material 8, which has no row yet, and no EAN exists either, so the first
  // answer is empty.
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES "
      "(2, '1234', 'Picanha', 8)");
  EXPECT_EQ(d->CodigoGtinProduto("1234", 1), "");
  // The stored EAN begins with a blank that the expected result lacks, so the code must come back
  // trimmed.
  Sql("INSERT INTO TALVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, NATUREZA, CODIGO_PRODUTO, CODIGO_EAN) VALUES "
      "(1, 1, 'M', '1234', ' 7890000000031')");
  EXPECT_EQ(d->CodigoGtinProduto("1234", 1), "7890000000031") << "an EAN the company gave the material";
  // Product code 1234 lies within the range 1000 to 1999, and the contract 7891234 is the
  // beginning of the 13-digit EAN added next.
  Sql("INSERT INTO TALVO_MAT.EAN_HOMOLOGADO (ID_EAN_HOMOLOGADO, CONTRATO, FAIXA_PRODUTO_INICIAL, FAIXA_PRODUTO_FINAL,"
      " PADRAO) VALUES (1, '7891234', 1000, 1999, 13)");
  // The second EAN belongs to company 2 and must not be returned when company 1 asks.
  Sql("INSERT INTO TALVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, NATUREZA, CODIGO_PRODUTO, CODIGO_EAN) VALUES "
      "(2, 1, 'P', '1234', '7891234001234'), (3, 2, 'P', '1234', '7891234001230')");
  EXPECT_EQ(d->CodigoGtinProduto("1234", 1), "7891234001234") << "the product's EAN in a registered range";
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, TIPO_MATERIAL, CODIGO_BARRA, PADRAO_CODIGO_BARRA) VALUES "
      "(8, 'M', '7899999999991', 'EAN13')");
  EXPECT_EQ(d->CodigoGtinProduto("1234", 1), "7899999999991") << "the material's own bar code first";
  EXPECT_EQ(d->CodigoGtinProduto("x'; DELETE FROM TALVO_VEN.PRODUTO; --", 1), "");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PRODUTO").AsInteger(), 2) << "the code is bound, never spliced";
}

// --- items and credit ---------------------------------------------------------------------------

class ItensRomaneio : public DetalheRomaneio {
protected:
  // Extends the base data with priced items and a category that enforces limits. As SetUp is
  // virtual, a table test that calls it by hand gets both layers again.
  void SetUp() override {
    DetalheRomaneio::SetUp();
    Sql("UPDATE TALVO_VEN.PRODUTO SET UNIDADE_MEDIDA = 'KG', PESO_LIQUIDO = 2 WHERE SEQUENCIAL_PRODUTO = 1");
    // The category blocks by limit and allows no tolerance, so the order values in the tables can
    // be compared directly with the client's limits.
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, BLOQUEIO_POR_LIMITE, TOLERANCIA)"
        " VALUES (1, 'Venda', 1, 0)");
    Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    // 10 kg at 10,00 shipped: the order is worth 100,00.
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B', VALOR_UNITARIO = 10, QUANTIDADE_PESO = 10,"
        " QUANTIDADE_EXPEDIDO = 1, TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE_ORIGINAL = 10");
  }
  // Types a weight on the first item and posts it: true when it went through.
  bool Peso(double kg) {
    // Goes to the first item, since the dataset may stand elsewhere after an earlier post. As in
    // Grava, only EAbort is a refusal, and the refused edit is cancelled so that the next call
    // starts from a clean row.
    db::Query& q = d->Q_Item_Pedido;
    q.First();
    q.Edit();
    q.FieldByName("QUANTIDADE_PESO").SetAsFloat(kg);
    try {
      q.Post();
      return true;
    } catch (const ui::EAbort&) {
      q.Cancel();
      return false;
    }
  }
  // Reads the table and not the dataset, so a weight that was typed but never written does not
  // count.
  double PesoGravado() { return Valor("SELECT QUANTIDADE_PESO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101").AsFloat(); }
};

// Slow by nature: every row of the table opens the billing screen and its detail over fresh rows.
TEST_F(ItensRomaneio, LimitsAsATable) {
  const std::string credito = "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !";
  const std::string pedido = "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !";
  const std::string dia = "Valor do Pedido Ultrapassou o limite por Dia do Cliente !";
  // Raising the weight from 10 to 12 kg lifts the order from 100,00 to 120,00: over a limit of
  // 110, within 200 or 500. Lowering it to 9 passes even with a credit limit of 0, because only an
  // increase is checked. recusa is the key of the expected text, null when the post must pass.
  struct Caso {
    const char* nome;
    const char* cliente;  // UPDATE TALVO_FIN.CLIENTE SET …
    double kg;
    const char* recusa;
    const char* antes = nullptr;  // more rows
  } casos[] = {
      {"a lower weight is never checked", "LIMITE_CREDITO = 0, BLOQUEIO_LIMITE = 1", 9, nullptr},
      {"credit with room", "LIMITE_CREDITO = 500, BLOQUEIO_LIMITE = 1", 12, nullptr},
      {"credit exceeded, blocking client", "LIMITE_CREDITO = 110, BLOQUEIO_LIMITE = 1", 12, "credito"},
      {"credit exceeded, client without blocking", "LIMITE_CREDITO = 110, BLOQUEIO_LIMITE = 0", 12, nullptr},
      {"order limit above the order", "LIMITE_PEDIDO = 200, TIPO_LIMITE_PEDIDO = 'P'", 12, nullptr},
      {"order limit below the order", "LIMITE_PEDIDO = 110, TIPO_LIMITE_PEDIDO = 'P'", 12, "pedido"},
      {"order limit 0 switches it off", "LIMITE_PEDIDO = 0, TIPO_LIMITE_PEDIDO = 'P'", 12, nullptr},
      {"daily limit with room", "LIMITE_PEDIDO = 500, TIPO_LIMITE_PEDIDO = 'D'", 12, nullptr},
      {"daily limit exceeded", "LIMITE_PEDIDO = 150, TIPO_LIMITE_PEDIDO = 'D'", 12, "dia",
       "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO) "
       "SELECT 102, 1, 200, DATA_EMISSAO, 'A' FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"},
      {"the day's other orders already at the limit", "LIMITE_PEDIDO = 60, TIPO_LIMITE_PEDIDO = 'D'", 12, "dia",
       "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO) "
       "SELECT 102, 1, 200, DATA_EMISSAO, 'A' FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"},
      {"daily limit 0 switches it off", "LIMITE_PEDIDO = 0, TIPO_LIMITE_PEDIDO = 'D'", 12, nullptr},
  };
  // A bigger order of the same day for the daily cases: 6 kg at 10,00.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    // The row supplies the SET part of the statement, so each case changes just the limit fields
    // that it is about.
    Sql(std::string("UPDATE TALVO_FIN.CLIENTE SET ") + c.cliente + " WHERE CODIGO_CLIENTE = 200");
    if (c.antes) {
      Sql(c.antes);
      // Gives order 102 a value of 6 × 10,00 = 60,00. With the edited order at 120,00 the day
      // reaches 180,00, above the limit of 150; with a limit of 60 the other order alone already
      // uses it up.
      Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
          " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (102, 102, 1, 6, 10, 'P')");
    }
    AbreFaturamento();
    MostraDetalhe();
    // Stops the test if the detail loaded no item, because Peso would then have no row to edit.
    ASSERT_FALSE(d->Q_Item_Pedido.IsEmpty());
    const std::string r = c.recusa ? std::string(c.recusa) : std::string();
    if (!r.empty()) messages->ExpectBox(r == "credito" ? credito : r == "pedido" ? pedido : dia, ".:: Advertência ::.");
    EXPECT_EQ(Peso(c.kg), r.empty());
    EXPECT_DOUBLE_EQ(PesoGravado(), r.empty() ? c.kg : 10) << "a post is written at once, a refusal writes nothing";
  }
}

TEST_F(ItensRomaneio, AFailureReadingTheLimitStopsThePost) {
  if (database::TestsOnServer()) GTEST_SKIP() << "it replaces the package's C++ routine, and the server runs its own function of the same rule";
  // The limit of 1000 is far above the 120,00 the order reaches, so nothing but the failing
  // routine can stop this post.
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = 1000, TIPO_LIMITE_PEDIDO = 'P'");
  AbreFaturamento();
  MostraDetalhe();
  // The registration is global to the process and would reach later tests, which is why the guard
  // below puts the real routine back.
  db::RegisterRoutine("TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>&) -> db::Value {
                        db::RaiseApplicationError(20001, "Cadastro financeiro indisponível");
                      });
  // A guard object restores the package even if the test leaves early through an exception or a
  // failed assertion.
  struct Restaura {
    ~Restaura() { database::packages::RegisterPkgClienteCredito(); }
  } restaura;
  db::Query& q = d->Q_Item_Pedido;
  q.First();
  q.Edit();
  q.FieldByName("QUANTIDADE_PESO").SetAsFloat(12);
  // Accepts any exception, since what matters is that a failure to read the limit is not taken for
  // "no limit". The row stays in edit and the table keeps the old weight.
  EXPECT_ANY_THROW(q.Post()) << "the limits are not switched off by the failure";
  EXPECT_EQ(q.State(), db::DataSetState::Edit);
  EXPECT_DOUBLE_EQ(PesoGravado(), 10);
  q.Cancel();
}

TEST_F(ItensRomaneio, MissingItemZeroesAndRestores) {
  AbreFaturamento();
  MostraDetalhe();
  db::Query& q = d->Q_Item_Pedido;
  // Marking the item as missing edits the current row but does not write it; the Post that follows
  // does. The item then has no quantity, counts as expedited and carries the label CANCELADO.
  d->EmFaltaAlterado(db::Value(1));
  q.Post();
  EXPECT_EQ(Valor("SELECT QUANTIDADE || '/' || QUANTIDADE_PESO || '/' || QUANTIDADE_FATURAR || '/' || EXPEDIDO || '/' || "
                  "ROTULO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101")
                .AsString(),
            "0/0/0/1/CANCELADO");
  d->EmFaltaAlterado(db::Value(0));
  // Unmarking brings back 10, the figure SetUp stores as QUANTIDADE_ORIGINAL, and does so in the
  // dataset before anything is posted.
  EXPECT_EQ(q.FieldByName("QUANTIDADE_FATURAR").AsFloat(), 10);
  q.Post();
  // The restored quantity is billed, though nothing has been shipped yet.
  EXPECT_EQ(Valor("SELECT QUANTIDADE || '/' || QUANTIDADE_FATURAR || '/' || EXPEDIDO || '/' || NVL(ROTULO, '-') "
                  "FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101")
                .AsString(),
            "10/10/0/-");
  // A shipped quantity typed afterwards is what is billed.
  q.Edit();
  // The billed quantity follows the shipped one on post: 7 shipped changes the 10 to bill into 7.
  q.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(7);
  q.Post();
  EXPECT_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_FATURAR FROM TALVO_VEN.ITEM_PEDIDO"
                  " WHERE SEQUENCIAL_ITEM_PEDIDO = 101")
                .AsString(),
            "7/7");
}

TEST_F(ItensRomaneio, UnitItemOfAKgProductIsValuedByWeight) {
  // An item sold by unit, of a product measured in KG: 3 units would give 30,00 and 10 kg give
  // 100,00, so the two ways of valuing it cannot be confused.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 3, QUANTIDADE_EXPEDIDO = 3");
  AbreFaturamento();
  MostraDetalhe();
  EXPECT_DOUBLE_EQ(d->Q_Item_Pedido.FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").AsFloat(), 100) << "10 kg × 10,00";
  ASSERT_TRUE(Peso(12.345));
  EXPECT_DOUBLE_EQ(d->Q_Item_Pedido.FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").AsFloat(), 123.45);
  Sql("UPDATE TALVO_VEN.PRODUTO SET UNIDADE_MEDIDA = 'CX'");
  // The product's unit was changed in the database, so the items must be read again before the
  // value can switch from weight to units.
  d->AbreItens();
  EXPECT_DOUBLE_EQ(d->Q_Item_Pedido.FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").AsFloat(), 30) << "3 units × 10,00";
}

TEST_F(ItensRomaneio, RoundingHalvesToEven) {
  // 0.125 lies exactly between 0.12 and 0.13 and goes to the even 0.12, where rounding halves up
  // would give 0.13. 0.135 goes to 0.14, whose last digit is even. 1.23456 is no tie and rounds as
  // usual.
  EXPECT_DOUBLE_EQ(TF_Faturamento_Detalhe_Romaneio::ArredondaCasas(2, 0.125), 0.12);
  EXPECT_DOUBLE_EQ(TF_Faturamento_Detalhe_Romaneio::ArredondaCasas(2, 0.135), 0.14);
  EXPECT_DOUBLE_EQ(TF_Faturamento_Detalhe_Romaneio::ArredondaCasas(4, 1.23456), 1.2346);
}

TEST_F(ItensRomaneio, CreditHistoryRefreshTriedAtMostThreeTimes) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
  int chamadas = 0;
  // Fails on every call and counts the calls. It holds a reference to chamadas, so it must be
  // replaced before the test returns; the guard is declared after the counter and is therefore
  // destroyed before it.
  db::RegisterRoutine("TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", db::RoutineKind::Procedure,
                      [&](db::Connection&, std::vector<db::Value>&) -> db::Value {
                        ++chamadas;
                        throw std::runtime_error("ORA-12541: TNS:no listener");
                      });
  struct Restaura {
    ~Restaura() { database::packages::RegisterPkgClienteCredito(); }
  } restaura;
  AbreFaturamento();
  MostraDetalhe();
  EXPECT_EQ(chamadas, 3);
  // A wait follows each failed attempt, the last one included, hence three entries for three
  // calls.
  EXPECT_EQ(esperas, (std::vector<int>{1000, 1000, 1000}));
  ASSERT_TRUE(d->Q_Credito_Cliente.Active()) << "the box opens anyway";
  EXPECT_EQ(d->Q_Credito_Cliente.FieldByName("OBSERVACAO_ATUALIZACAO").AsString(), "LIMITE DESATUALIZADO!!!");
  // Loading the credit box again does not repeat the refresh, so a server that is down delays the
  // opening once and not each reload.
  d->CarregaCreditoCliente();
  EXPECT_EQ(chamadas, 3) << "once per opening until an item is posted";

  database::packages::RegisterPkgClienteCredito();
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = 1000");
  esperas.clear();
  // Posting an item makes the refresh due again, now with the real procedure. At 11 kg the order
  // is worth 110,00, within the limit of 1000, so the post itself is not refused.
  ASSERT_TRUE(Peso(11));
  EXPECT_TRUE(esperas.empty()) << "the real procedure succeeds at once";
  EXPECT_EQ(d->Q_Credito_Cliente.FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 1000);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.HISTORICO_LIMITE_CREDITO_RPL").AsInteger(), 1);
}

TEST_F(ItensRomaneio, CreditHistoryRefreshLeavesTheScreensPendingWorkUncommitted) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
  AbreFaturamento();
  MostraDetalhe();
  db::Database& base = DataModule_Library->Database1;
  base.StartTransaction();
  // An uncommitted change with the odd value 4321 serves as a marker: if it can still be found
  // after the rollback, something committed it in between.
  base.Handle()->Execute("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = 4321");
  // Showing the detail has already used up its one refresh. Resetting the flag makes the next call
  // run it again, this time inside the open transaction.
  d->vExecutouAtualizacaoLimiteCredCliente = false;
  d->CarregaCreditoCliente();
  ASSERT_TRUE(base.InTransaction()) << "the refresh must not end the screen's transaction";
  // Undoes the marker. The count below is taken afterwards, so it sees just what was really
  // committed.
  base.Rollback();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE LIMITE_CREDITO = 4321").AsInteger(), 0)
      << "the pending update was not committed by the refresh";
}

TEST_F(ItensRomaneio, BralmiraPostStoresWeightWithoutPackaging) {
  Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
  // Packaging weighs 0,5 per unit. With 52 gross and 4 units the net weight is 52 - 4 × 0,5 = 50,
  // the first figure expected below.
  Sql("INSERT INTO TALVO_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)");
  Sql("UPDATE TALVO_VEN.PRODUTO SET ID_EMBALAGEM = 1");
  AbreFaturamento();
  MostraDetalhe();
  ASSERT_TRUE(d->TabPedidoSemLeitorBralmira->TabVisible());
  db::Query& q = d->Q_ItensSemLeitorBralmira;
  d->ReabreItensSemLeitorBralmira();
  ASSERT_FALSE(q.IsEmpty());
  q.Edit();
  q.FieldByName("PESO_BRUTO").SetAsFloat(52);
  q.FieldByName("QUANTIDADE_EXPEDIDA").SetAsFloat(4);
  q.Post();
  EXPECT_EQ(Valor("SELECT QUANTIDADE_PESO || '/' || QUANTIDADE_PESO_BRUTO || '/' || QUANTIDADE_EXPEDIDO || '/' || "
                  "QUANTIDADE_FATURAR FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101")
                .AsString(),
            "50/52/4/4");
  // Queued messages are handled before the row is edited again, so that work left over from the
  // post does not run in the middle of the next edit.
  ui::Application::ProcessMessages();
  q.Edit();
  // With no gross weight there is nothing to take the packaging from. The quantity 3 is stored as
  // both net and gross weight, and not 3 minus 1,5.
  q.FieldByName("PESO_BRUTO").SetAsFloat(0);
  q.FieldByName("QUANTIDADE_EXPEDIDA").SetAsFloat(3);
  q.Post();
  EXPECT_EQ(Valor("SELECT QUANTIDADE_PESO || '/' || QUANTIDADE_PESO_BRUTO FROM TALVO_VEN.ITEM_PEDIDO"
                  " WHERE SEQUENCIAL_ITEM_PEDIDO = 101")
                .AsString(),
            "3/3") << "a gross weight of 0 stores the quantity";
  ui::Application::ProcessMessages();
  q.Edit();
  // Zero units are refused even though a gross weight of 0 was accepted just before.
  q.FieldByName("QUANTIDADE_EXPEDIDA").SetAsFloat(0);
  messages->ExpectDlg("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!", ui::mtWarning,
                      ui::mbOK);
  EXPECT_THROW(q.Post(), ui::EAbort);
}

// --- save ---------------------------------------------------------------------------------------

TEST_F(DetalheRomaneio, SaveChecksTrafegusAndIssuerFreight) {
  const std::string emitente =
      "Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\rNeste caso, os campos, Motorista, Veículo "
      "e Transportadora são Obrigatórios. Verifique!";
  struct Caso {
    const char* nome;
    int modalidade;
    bool completo;
    bool recusa;
  } casos[] = {
      {"modality 0 without crew", 0, false, true},
      {"modality 3 without crew", 3, false, true},
      {"modality 9 without crew", 9, false, false},
      {"modality 0 complete", 0, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    Sql("UPDATE TALVO_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1");
    Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = :m", {{"m", c.modalidade}});
    // Carrier 5 is already on the load list from SetUp, so a driver and a vehicle are all that is
    // needed to complete it.
    if (c.completo)
      Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_MOTORISTA = 7, MOTORISTA_NOME = 'João Motorista', CODIGO_VEICULO = 20");
    AbreFaturamento();
    MostraDetalhe();
    if (c.recusa) messages->ExpectBox(emitente, "Atenção");
    d->B_Grava->Click();
    // The row's state tells the outcome: a refused save leaves it in edit for correction, an
    // accepted one takes it out.
    EXPECT_EQ(f->Q_Romaneio.State() == db::DataSetState::Edit, c.recusa);
  }
  // Trafegus: a routed load list needs carrier and driver.
  TearDown();
  SetUp();
  Sql("UPDATE TALVO_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T'");
  // The polyline marks the load list as routed and the carrier is removed. Since the driver is
  // missing as well, the first message shows that the carrier is checked first.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET POLYLINE_ROTEIRIZADOR = 'abc', SEQUENCIAL_TRANSPORTADORA = NULL");
  AbreFaturamento();
  MostraDetalhe();
  messages->ExpectDlg("Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento de Viagens "
                      "Trafegus!",
                      ui::mtWarning, ui::mbOK);
  d->B_Grava->Click();
  // SetText fills the control alone; UpdateRecord passes the text on to the field, as leaving the
  // control would. With carrier 5 in place the next save gets as far as the driver.
  d->DBEdit2->SetText("5");
  d->DBEdit2->UpdateRecord();
  messages->ExpectDlg("Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de Viagens "
                      "Trafegus!",
                      ui::mtWarning, ui::mbOK);
  d->B_Grava->Click();
}

TEST_F(DetalheRomaneio, CertificatesAreWrittenAtOnceAndAnErasedOneIsDeletedOnSave) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CONTROLE_CSN = 1");
  // An existing certificate, to be erased later. Its key 500 lets the test find that row again
  // beside the new one.
  Sql("INSERT INTO TALVO_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO,"
      " CERTIFICADO_SANITARIO_NACIONAL) VALUES (500, 10, 'CSN-OLD')");
  AbreFaturamento();
  MostraDetalhe();
  db::Query& q = d->Q_Certificado;
  d->btn_AdicionaClick(d);
  q.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").SetAsString("CSN-123");
  q.Post();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO_CERTIFICADO WHERE CERTIFICADO_SANITARIO_NACIONAL = 'CSN-123'")
                .AsInteger(),
            1)
      << "written at once";
  ASSERT_TRUE(q.Locate("ID_ROMANEIO_CERTIFICADO", db::Value(500)));
  q.Edit();
  // The emptied row is left in edit without a Post, so it is the save button that has to finish
  // the edit and delete the certificate.
  q.FieldByName("CERTIFICADO_SANITARIO_NACIONAL").Clear();
  d->B_Grava->Click();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO_CERTIFICADO WHERE ID_ROMANEIO_CERTIFICADO = 500").AsInteger(), 0);
  // One row is left, CSN-123, so the save removed the erased certificate and no other.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO_CERTIFICADO").AsInteger(), 1);
}

TEST_F(DetalheRomaneio, SaveWritesTheHeader) {
  AbreFaturamento();
  MostraDetalhe();
  Campo(f->Q_Romaneio, "NUMERO_CERTIFICADO", db::Value("CERT-9"));
  Campo(f->Q_Romaneio, "PLACA_CARRETA", db::Value("CAR1A23"));
  d->B_Grava->Click();
  // Saving must leave the rules of a load-list post switched on in the billing screen.
  EXPECT_TRUE(f->grava_romaneio);
  EXPECT_EQ(Valor("SELECT NUMERO_CERTIFICADO || '/' || PLACA_CARRETA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")
                .AsString(),
            "CERT-9/CAR1A23");
}

// The seal's time is typed through an hours:minutes mask and shown so; it is kept on the load list's day.
TEST_F(DetalheRomaneio, SealTimeIsTypedAndShownAsHoursAndMinutes) {
  // Fixes the load list's day and empties the time, so the date found at the end can only be the
  // load list's own.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET DATA = :d, HORARIO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 10",
      {{"d", hoje}});
  AbreFaturamento();
  MostraDetalhe();
  // In the mask, 9 is an optional digit and 0 a required one; the 1 keeps the colon in the text
  // and _ marks an empty position. An untouched field therefore arrives as "__:__".
  EXPECT_EQ(d->dbeHorarioLacre->EditMask(), "!90:00;1;_");
  db::Field& h = f->Q_Romaneio.FieldByName("HORARIO_LACRE");
  const struct {
    const char* digitado;
    const char* mostrado;  // nullptr: refused, the value stays
  } casos[] = {{"14:30", "14:30"}, {"7:05", "07:05"}, {"25:00", nullptr}, {"14:75", nullptr},
               {"__:__", ""},      {"23:59", "23:59"}};
  // Last text shown. The two refused times come after 7:05, so both must leave 07:05 in place.
  std::string antes;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    if (c.mostrado) {
      // SetText takes the same path as typing: 7:05 is completed to 07:05, and the empty mask
      // clears the time instead of failing.
      h.SetText(c.digitado);
      EXPECT_EQ(h.DisplayText(), c.mostrado);
      EXPECT_EQ(h.Text(), c.mostrado);
    } else {
      EXPECT_THROW(h.SetText(c.digitado), db::ConversionError);
      EXPECT_EQ(h.DisplayText(), antes);
    }
    antes = h.DisplayText();
  }
  d->B_Grava->Click();
  // Reads the date along with the time, because a time stored without the load list's day would
  // look right on screen.
  EXPECT_EQ(Valor("SELECT TO_CHAR(HORARIO_LACRE, 'DD/MM/YYYY HH24:MI') FROM TALVO_VEN.ROMANEIO"
                  " WHERE SEQUENCIAL_ROMANEIO = 10")
                .AsString(),
            db::FormatDateTime("dd/mm/yyyy", hoje) + " 23:59");
}

}  // namespace
}  // namespace fat
