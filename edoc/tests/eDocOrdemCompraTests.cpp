// The cattle purchase order's page: every document of its settlements (the
// producer's and our own entry notes, the producer notes' complements, the
// returns and the cancelled notes), the ICMS collection guides the company
// asks for, also for a single note of a cattle purchase; and the load list's
// merchant orders.
#include <gtest/gtest.h>

#include "edoc/tests/eDocFrameTestSupport.h"

namespace edoc::test {
namespace {

class OrdemCompra : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    Acerto(1, 900, 1);
    Acerto(2, 900, 0);
    Acerto(3, 901, 1);
    // Settlement 1, closed: the producer's note 700 with its complement (the other supplier's note of the same
    // number is no complement), our own note, a return and a cancelled pair.
    Entrada(11, 700, 50);
    Entrada(12, 701, 50, 700);
    Entrada(13, 702, 51, 700);
    Entrada(14, 703, 50);
    Entrada(15, 704, 50);
    Entrada(16, 705, 50);
    NotaAcerto(1, 11, "F");
    NotaAcerto(1, 14, "P");
    Sql("UPDATE TALVO_PEC.ACERTO SET SEQUENCIAL_NOTA_SAIDA_DEVOLUCAO = 31, SEQUENCIAL_NOTA_ENTRADA_DEVOLUCAO = 15 "
        "WHERE ID_ACERTO = 1");
    Sql("INSERT INTO TALVO_PEC.ACERTO_NOTA_CANCELADA (ID_ACERTO_NOTA_CANCELADA, ID_ACERTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 32, 16)");
    NFe(201, 700, "D", 0, 11);
    NFe(202, 701, "D", 0, 12);
    NFe(203, 702, "D", 0, 13);
    NFe(204, 703, "A", 0, 14);
    NFe(205, 800, "D", 1, 31);
    NFe(206, 704, "D", 0, 15);
    NFe(207, 801, "C", 1, 32);
    NFe(208, 705, "C", 0, 16);
    // Settlement 2, open: only the note already authorised shows.
    Entrada(17, 706, 50);
    Entrada(18, 707, 50);
    NotaAcerto(2, 17, "F");
    NotaAcerto(2, 18, "P");
    NFe(209, 706, "D", 0, 17);
    NFe(210, 707, "A", 0, 18);
    // Another order's settlement.
    Entrada(19, 708, 50);
    NotaAcerto(3, 19, "P");
    NFe(211, 708, "D", 0, 19);
  }
  void Acerto(int id, int ordem, int encerrado) {
    Sql("INSERT INTO TALVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ENCERRADO) "
        "VALUES (:id, :o, 1, :e)",
        {{"id", id}, {"o", ordem}, {"e", encerrado}});
  }
  void Entrada(int seq, int numero, int fornecedor, const db::Value& complemento = {}) {
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
        "CODIGO_FORNECEDOR, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (:s, 1, :n, '1', :f, :c, '1')",
        {{"s", seq}, {"n", numero}, {"f", fornecedor}, {"c", complemento}});
  }
  void NotaAcerto(int acerto, int entrada, const char* tipo) {
    Sql("INSERT INTO TALVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO) "
        "VALUES (:s, :a, :s, :t)",
        {{"s", entrada}, {"a", acerto}, {"t", tipo}});
  }
  // The NF-e of an entry note (by its sequential) or of an exit note.
  void NFe(int id, int numero, const char* situacao, int tipo, int seq) {
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, "
        "MODELO_DOCUMENTO, SITUACAO, TIPO_DOCUMENTO, ORIGEM, SEQUENCIAL_NOTA, SEQUENCIAL_NOTA_SAIDA, VALOR_TOTAL) "
        "VALUES (:id, 1, :n, '1', '55', :s, :t, 'FE', :e, :x, 100)",
        {{"id", id},
         {"n", numero},
         {"s", situacao},
         {"t", tipo},
         {"e", tipo == 0 ? db::Value(seq) : db::Value()},
         {"x", tipo == 1 ? db::Value(seq) : db::Value()}});
  }
  void Guias(const db::Value& informa, bool guia) {
    Sql("DELETE TALVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO");
    Sql("DELETE TALVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS");
    Sql("INSERT INTO TALVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, INFORMAR_GUIA_RECOLHIMENTO) "
        "VALUES (1, :i)",
        {{"i", informa}});
    if (guia)
      Sql("INSERT INTO TALVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GUIA_REC_ICMS, ID_ORDEM_COMPRA_GADO, "
          "NUMERO_GUIA) VALUES (1, 900, 'GR-2026-0001')");
  }
};

TEST_F(OrdemCompra, ThePageListsEveryDocumentOfTheOrdersSettlementsEntriesFirst) {
  auto* f = Nativo();
  std::string linhas;
  dialogs->On(f->ClassName(), [&](ui::Form&) {
    for (f->Q_OrdemCompra.First(); !f->Q_OrdemCompra.Eof(); f->Q_OrdemCompra.Next())
      linhas += f->Q_OrdemCompra.FieldByName("TIPO").AsString() +
                f->Q_OrdemCompra.FieldByName("NUMERO_DOCUMENTO").AsString() +
                f->Q_OrdemCompra.FieldByName("SEL").AsString() + " ";
    EXPECT_FALSE(f->DBTVOrdemCompraID_NOTA_FISCAL->Visible());
    return ui::mrCancel;
  });
  f->gerenciarOrdemCompra(900);
  // Producer's note, its complement, our own, the return's entry, the cancelled entry, the open settlement's
  // authorised note; then the return's exit and the cancelled exit. Typing notes start ticked.
  EXPECT_EQ(linhas, "E7001 E7011 E7030 E7041 E7050 E7070 S8001 S8010 ");
}

TEST_F(OrdemCompra, AnOrderWithoutDocumentsIsReported) {
  messages->ExpectDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", ui::mtWarning, ui::mbOK);
  auto* f = Nativo();
  f->gerenciarOrdemCompra(902);
  EXPECT_EQ(dialogs->Count(f->ClassName()), 0);
}

// The guides count only when the company asks for them; they hold while the screen is open, for the order and
// for a note of its settlements.
TEST_F(OrdemCompra, CollectionGuidesOfTheOrderWhileTheScreenIsOpen) {
  struct Caso {
    const char* caso;
    db::Value informa;
    bool guia;
    bool esperado;
  } const casos[] = {
      {"asked for and present", 1, true, true},
      {"asked for, none", 1, false, false},
      {"not asked for", 0, true, false},
      {"parameter empty", db::Value(), true, false},
  };
  for (bool servicoManager : {false, true}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.caso) + (servicoManager ? " (service)" : " (native)"));
      if (servicoManager && !servico) ServicoNoAr();
      Guias(c.informa, c.guia);
      TF_eDoc_Frame* f = servicoManager ? static_cast<TF_eDoc_Frame*>(Servico()) : Nativo();
      bool naOrdem = false, naNota = false;
      dialogs->On(f->ClassName(), [&](ui::Form&) {
        (f->PageControl1->ActivePage() == f->TabSheetOrdemCompra ? naOrdem : naNota) = f->V_ExistGuiaRecolhimento;
        return ui::mrCancel;
      });
      f->gerenciarOrdemCompra(900);
      EXPECT_EQ(naOrdem, c.esperado);
      EXPECT_FALSE(f->V_ExistGuiaRecolhimento);
      // The producer's note 700 of the order's settlement.
      f->gerenciarNFe(201);
      EXPECT_EQ(naNota, c.esperado);
      EXPECT_FALSE(f->V_ExistGuiaRecolhimento);
    }
  }
}

TEST_F(OrdemCompra, ANoteOfAnotherOriginNeverLooksForGuides) {
  Guias(1, true);
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 201");
  auto* f = Nativo();
  bool guia = true;
  dialogs->On(f->ClassName(), [&](ui::Form&) {
    guia = f->V_ExistGuiaRecolhimento;
    return ui::mrCancel;
  });
  f->gerenciarNFe(201);
  EXPECT_FALSE(guia);
}

// A merchant order: the agent is the client's own entity with a commission of composition "R".
TEST_F(OrdemCompra, TheLoadListCountsItsMerchantOrders) {
  Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 70 WHERE CODIGO_CLIENTE = 7");
  Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Repasse', 'R')");
  Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (2, 'Padrão', 'S')");
  struct Agente {
    int codigo, entidade, tipo;
  } const agentes[] = {{3, 70, 1}, {4, 71, 1}, {5, 70, 2}};
  for (const Agente& a : agentes)
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO) "
        "VALUES (:c, :e, :t)",
        {{"c", a.codigo}, {"e", a.entidade}, {"t", a.tipo}});
  Romaneio(10);
  Romaneio(11);
  Romaneio(12);
  // Load list 10: the merchant's order and two others; 11: an agent of another entity; 12: another composition.
  Nota(101, 10, 5001, "D");
  Nota(102, 10, 5002, "D");
  Nota(103, 10, 5003, "D");
  Nota(104, 11, 5004, "D");
  Nota(105, 12, 5005, "D");
  const std::pair<int, int> representantes[] = {{101, 3}, {102, 4}, {103, 5}, {104, 4}, {105, 5}};
  for (const auto& [pedido, agente] : representantes)
    Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = :r WHERE SEQUENCIAL_PEDIDO = :p",
        {{"r", agente}, {"p", pedido}});
  for (int r : {10, 11, 12}) Lista(r);
  auto* f = Nativo();
  std::string marchant;
  dialogs->On(f->ClassName(), [&](ui::Form&) {
    for (f->Q_Romaneio.First(); !f->Q_Romaneio.Eof(); f->Q_Romaneio.Next())
      marchant += f->Q_Romaneio.FieldByName("MARCHANT").AsString();
    return ui::mrCancel;
  });
  f->gerenciarRomaneio();
  EXPECT_EQ(marchant, "11100");
}

}  // namespace
}  // namespace edoc::test
