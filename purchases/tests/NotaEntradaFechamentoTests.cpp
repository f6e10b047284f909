// Closing and reopening a purchase invoice on its detail form: the verdict from the database's
// validation, the refusals that leave the stored invoice as it was, the confirmation event sent
// once the save committed, the reopening's checks, and a failed save that keeps the invoice
// closed; on both back-ends.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "NotaEntradaFixture.h"
#include "platform/db/Routines.h"
#include "platform/ui/Events.h"
#include "purchases/U_Consulta_Divergencia_Detalhe_Novo.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaFechamento : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (7, 'Sal mineral')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL)"
        " VALUES (70, '070', 'Sal mineral sc', 7)");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (3, 'Insumos', 1)");
    // A return report of the invoice whose order was invoiced, with a lot that came back.
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (50, 900, 1)");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (800, 1, 900)");
    Sql("INSERT INTO TALVO_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV) VALUES (60, 50)");
    Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
    dialogs->On("TF_Consulta_Divergencia_Detalhe_Novo", [this](ui::Form& f) {
      auto& d = static_cast<TF_Consulta_Divergencia_Detalhe_Novo&>(f);
      divergenciasMostradas = d.Q_Compra.RecordCount();
      return ui::mrOk;
    });
  }
  void TearDown() override {
    for (auto& [nome, rotina] : originais) db::RegisterRoutine(nome, rotina.kind, rotina.fn);
    NotaEntradaFixture::TearDown();
  }

  // Invoice 1, number 500, of 10 bags at 5,00 bought on order 3/2026 (its header as its item: 50,00).
  void Nota(const char* situacao = "A") {
    Insere({.seq = 1, .numero = 500, .situacao = situacao, .chave = Chave(500, 1, hoje)});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 50, VALOR_TOTAL = 50 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " QUANTIDADE, CODIGO_UNIDADE_MEDIDA, VALOR_UNITARIO, VALOR_MERCADORIA, VALOR_TOTAL)"
        " VALUES (11, 1, 7, 10, 'UN', 5, 50, 50)");
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA)"
        " VALUES (30, 1, 3, 2026)");
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " APROVADO, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO) VALUES (300, 3, 2026, 7, 1, 10, 0, 5)");
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 30, 1)");
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO,"
        " SEQUENCIAL_NOTA_ENTRADA, ORIGEM, VALOR, SEQUENCIAL_ESPECIE_TITULO) VALUES (1, 1, '500/1', 1, 'M', 50, NULL)");
  }
  void Abre(bool fechada = false) {
    Lista();
    lista->CkbFechadas->SetChecked(true);
    lista->btnLocalizaClick(lista->btnLocaliza);
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    D().MainTable = &Q();
    Q().Edit();
    D().numero_antigo = 500;
    D().b_conferir_nota->SetCaption(fechada ? "&Reabrir Nota" : "&Fechar Nota");
  }
  // Runs the command as the button does inside a handler: a refusal ends it with EAbort.
  void Comando() { D().b_conferir_notaClick(D().b_conferir_nota); }

  // What the command may write, as stored.
  std::string Gravado() {
    return Valor("SELECT N.SITUACAO || '|' || NVL(TO_CHAR(N.DATA_BAIXA_DIVERGENCIA, 'DD/MM/YYYY'), '-') || '|' ||"
                 " (SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D WHERE D.SEQUENCIAL_NOTA_ENTRADA = 1) || '|' ||"
                 " (SELECT NVL(MAX(L.USUARIO_FIM_PROCESSO), '-') FROM TALVO_VEN.LOTE_DEVOLUCAO L) || '|' ||"
                 " (SELECT NVL(MAX(T.OBSERVACAO_ITENS), '-') FROM TALVO_FIN.TITULO_PAGAR T)"
                 " FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = 1")
        .AsString();
  }

  // Puts a routine of the tax authority in the test's hands; the real one comes back at the end.
  void Troca(const std::string& nome, db::RoutineFn fn) {
    const db::Routine* r = db::FindRoutine(nome);
    ASSERT_TRUE(r) << nome;
    if (!originais.count(nome)) originais.emplace(nome, *r);
    db::RegisterRoutine(nome, r->kind, std::move(fn));
  }

  int divergenciasMostradas = -1;
  bool regraFinanceira = false;
  std::map<std::string, db::Routine> originais;
};

// Without divergences the invoice closes 'F' and arms the post; warnings give 'V', obligatory
// divergences 'D', both showing the divergence dialog; the situation is stored with the save.
TEST_F(NotaEntradaFechamento, TheVerdictFollowsTheOpenDivergences) {
  struct Caso {
    const char* nome;
    const char* sql;  // the difference from the order
    const char* situacao;
    int mostradas;  // rows of the divergence dialog, -1 not shown
    const char* webhooks;
  };
  const Caso casos[] = {
      {"as ordered", nullptr, "F", -1, "S"},
      {"below the order: a warning", "UPDATE TALVO_MAT.ITEM_COMPRA SET QUANTIDADE = 12", "V", 1, "N"},
      {"above the order: obligatory", "UPDATE TALVO_MAT.ITEM_COMPRA SET QUANTIDADE = 8", "D", 1, "N"},
      {"a resolved obligatory one no longer counts", "UPDATE TALVO_MAT.ITEM_COMPRA SET VALOR_UNITARIO = 4.5", "F", -1,
       "S"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Nota();
    if (k.sql) Sql(k.sql);
    if (std::string(k.nome).find("resolved") != std::string::npos)
      Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO,"
          " SITUACAO, TIPO_DIVERGENCIA, DESCRICAO) VALUES (99, 1, 'O', 'R', 'PR',"
          " 'Valor unitário do material 7 - Sal mineral acima do valor da ordem de compra')");
    Abre();
    divergenciasMostradas = -1;
    Comando();
    EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsString(),
              k.situacao);
    EXPECT_EQ(divergenciasMostradas, k.mostradas);
    EXPECT_EQ(D().Tipo_Operacao, "I");
    EXPECT_EQ(D().EnviaWebHooks, k.webhooks);
    EXPECT_EQ(D().b_conferir_nota->Caption(), std::string(k.situacao) == "F" ? "&Reabrir Nota" : "&Fechar Nota");
    EXPECT_TRUE(D().b_conferir_nota->Enabled());
    // Divergences or warnings may be cleared at once.
    EXPECT_EQ(D().b_baixar->Enabled(), std::string(k.situacao) != "F");
    // The titles carry the invoice's materials from the close on.
    EXPECT_EQ(Valor("SELECT OBSERVACAO_ITENS FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1").AsString(),
              "7 - Sal mineral");
    EXPECT_EQ(Valor("SELECT USUARIO_FIM_PROCESSO FROM TALVO_VEN.LOTE_DEVOLUCAO").IsNull(), false);
    ui::Free(lista);
    lista = nullptr;
    for (const char* t : {"TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA", "TALVO_MAT.ITEM_ENTRADA", "TALVO_MAT.ORDEM_COMPRA",
                          "TALVO_MAT.ITEM_COMPRA", "TALVO_MAT.ORDEM_COMPRA_ENTREGUE", "TALVO_FIN.TITULO_PAGAR",
                          "TALVO_MAT.NOTA_ENTRADA"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("UPDATE TALVO_VEN.LOTE_DEVOLUCAO SET USUARIO_FIM_PROCESSO = NULL, DATA_FIM_PROCESSO = NULL");
  }
}

// Each refusal shows its text and leaves the stored invoice, its divergences, the return lot and
// the titles as they were, also when earlier steps had written.
TEST_F(NotaEntradaFechamento, RefusalsLeaveTheStoredInvoiceAsItWas) {
  struct Caso {
    const char* nome;
    std::function<void(NotaEntradaFechamento&)> prepara;
    std::string mensagem;
  };
  const std::vector<Caso> casos = {
      {"key not authorised",
       [](NotaEntradaFechamento& t) {
         t.Sql("UPDATE TALVO.CONFIG_TALVO SET VALIDA_SITUACAO_NE_FECHAMENTO = 1");
         t.Troca("TALVO_FIS.PKG_MDE.FN_SITUACAO_CHAVE",
                 [](db::Connection&, std::vector<db::Value>&) { return db::Value("101|Cancelamento|CANCELADA"); });
       },
       "Nota de Entrada 500, Chave de Acesso " + Chave(500, 1, 0) +
           " não pode ser fechada, pois encontra-se com a situação na sefaz de: CANCELADA!"},
      {"no issue date",
       [](NotaEntradaFechamento& t) { t.Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET DATA_EMISSAO = NULL"); },
       "Data de Emissão deve ser preenchida! "},
      {"financial rule of a return",
       [](NotaEntradaFechamento& t) { t.regraFinanceira = true; },
       "Atenção! Para continuar escolha a Regra Financeira na aba Dados!"},
      {"a finished inventory after the entry date",
       [](NotaEntradaFechamento& t) {
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N'");
         t.Sql("INSERT INTO TALVO_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_EMPRESA, SITUACAO, DATA_FIM_CONTAGEM)"
               " VALUES (17, 1, 2, :d)",
               {db::Param{"d", db::Value(t.hoje + 3), true}});
         t.Sql("INSERT INTO TALVO_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO_PRODUTO, ID_INVENTARIO, SEQUENCIAL_PRODUTO,"
               " CODIGO_ALMOXARIFADO) VALUES (1, 17, 70, 3)");
       },
       "Atenção! Não é possível Fechar a Nota pois existe o Inventário 17 finalizado com data posterior a data de "
       "Entrada da Nota."},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Nota();
    regraFinanceira = false;
    k.prepara(*this);
    // The key's situation names the day the invoice was issued: the text is built with it.
    std::string mensagem = k.mensagem;
    const std::string semDia = Chave(500, 1, 0), comDia = Chave(500, 1, hoje);
    if (const size_t p = mensagem.find(semDia); p != std::string::npos) mensagem.replace(p, semDia.size(), comDia);
    const std::string antes = Gravado();
    Abre();
    if (regraFinanceira) {
      D().Q_BO.Close();
      D().Q_BO.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(db::Value(1));
      D().Q_BO.Open();
      D().GRB_RegraFinanceira->SetVisible(true);
      D().cxDB_RegraFinanceira->SetItemIndex(-1);
    }
    Espera(mensagem);
    EXPECT_THROW(Comando(), ui::EAbort);
    EXPECT_EQ(Gravado(), antes);
    messages->VerifyDone();
    ui::Free(lista);
    lista = nullptr;
    for (auto& [nome, rotina] : originais) db::RegisterRoutine(nome, rotina.kind, rotina.fn);
    originais.clear();
    Sql("UPDATE TALVO.CONFIG_TALVO SET VALIDA_SITUACAO_NE_FECHAMENTO = 0");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = NULL");
    for (const char* t : {"TALVO_PCP.INVENTARIO_PRODUTO", "TALVO_PCP.INVENTARIO", "TALVO_MAT.ITEM_ENTRADA",
                          "TALVO_MAT.ORDEM_COMPRA", "TALVO_MAT.ITEM_COMPRA", "TALVO_MAT.ORDEM_COMPRA_ENTREGUE",
                          "TALVO_FIN.TITULO_PAGAR", "TALVO_MAT.NOTA_ENTRADA"})
      Sql(std::string("DELETE FROM ") + t);
  }
}

// An authorised key without the recipient's confirmation gets it once, after the close committed;
// a second close (after reopening) does not send it again.
TEST_F(NotaEntradaFechamento, TheConfirmationEventGoesOnceAfterTheCommit) {
  Nota();
  Sql("UPDATE TALVO.CONFIG_TALVO SET VALIDA_SITUACAO_NE_FECHAMENTO = 1");
  Troca("TALVO_FIS.PKG_MDE.FN_SITUACAO_CHAVE",
        [](db::Connection&, std::vector<db::Value>&) { return db::Value("100|Autorizado o uso|AUTORIZADA"); });
  int enviados = 0;
  std::string vistoNoEnvio;
  Troca("TALVO_FIS.PKG_MDE.MANIFESTO_MDE_INDIVIDUAL", [&](db::Connection& c, std::vector<db::Value>& a) {
    ++enviados;
    // The embedded back-end shows whether the close's transaction is still open (the server runs
    // every block inside a transaction of its own).
    vistoNoEnvio = (c.InTransaction() && !c.Server() ? std::string("em transação ") : std::string()) +
                   a.at(0).AsString() + " " +
                   c.QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsString();
    db::Params p{{"k", a.at(2)}};
    c.Execute("INSERT INTO TALVO_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO)"
              " VALUES (1, :k, '1')",
              p);
    return db::Value();
  });
  Abre();
  Comando();
  EXPECT_EQ(enviados, 1);
  EXPECT_EQ(vistoNoEnvio, "1 F");
  // Closed again later: the key already has its event.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'A'");
  D().b_conferir_nota->SetCaption("&Fechar Nota");
  Comando();
  EXPECT_EQ(enviados, 1);
}

// Reopening: refused for a system invoice, a live return invoice, a finished inventory and a closed
// apuration (each text), with the stored invoice as it was; done, the clearance is cleared.
TEST_F(NotaEntradaFechamento, ReopeningIsRefusedWhileSomethingDependsOnTheInvoice) {
  struct Caso {
    const char* nome;
    const char* sql[3];
    const char* mensagem;
  };
  const Caso casos[] = {
      {"generated by the system",
       {"UPDATE TALVO_MAT.NOTA_ENTRADA SET ORIGEM = 'A'"},
       "Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor Verifique."},
      {"a live return invoice",
       {"UPDATE TALVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 80",
        "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (80, 1, 'A')",
        "INSERT INTO TALVO_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (5, 800)"},
       "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de Devolução. \r\nPor favor, "
       "verifique!"},
      {"both apurations closed",
       {"ICMS fechada",
        "PIS fechada"},
       "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão fechadas. Por "
       "favor, reabra as apurações para prosseguir com a reabertura da Nota!"},
      {"the ICMS/IPI apuration closed",
       {"ICMS fechada",
        "PIS aberta"},
       "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, reabra a "
       "apuração para prosseguir com a reabertura da Nota!"},
      {"the PIS/COFINS apuration closed",
       {"PIS fechada"},
       "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por favor, reabra a "
       "apuração para prosseguir com a reabertura da Nota!"},
      {"a finished inventory",
       {"UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N'",
        "INSERT INTO TALVO_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_EMPRESA, SITUACAO, DATA_FIM_CONTAGEM)"
        " VALUES (18, 1, 2, :fim)",
        "INSERT INTO TALVO_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO_PRODUTO, ID_INVENTARIO, SEQUENCIAL_PRODUTO,"
        " CODIGO_ALMOXARIFADO) VALUES (1, 18, 70, 3)"},
       "Atenção! Não é possível Reabrir a Nota pois existe o Inventário 18 finalizado com data posterior a data de "
       "Entrada da Nota."},
      {"nothing depends on it", {}, nullptr},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Nota("F");
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET DATA_BAIXA_DIVERGENCIA = :d, USUARIO_BAIXA_DIVERGENCIA = 'ANA'",
        {db::Param{"d", db::Value(hoje - 2), true}});
    Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET OBSERVACAO_ITENS = '7 - Sal mineral'");
    Sql("INSERT INTO TALVO_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA,"
        " ID_NOTA_DEVOLUCAO) VALUES (1, 1, 5)");
    // The apurations of the period around the entry date, closed or open; the inventory ends later.
    for (const char* s : k.sql) {
      if (!s) continue;
      const std::string q = s;
      if (q == "ICMS fechada" || q == "PIS fechada" || q == "PIS aberta")
        Sql(std::string("INSERT INTO ") + (q[0] == 'I' ? "TALVO_FIS.APURACAO_ICMS" : "TALVO_FIS.APURACAO_PIS_COFINS") +
                " VALUES (1, 1, :i, :f, :c)",
            {db::Param{"i", db::Value(hoje - 30), true}, db::Param{"f", db::Value(hoje + 30), true},
             db::Param{"c", q == "PIS aberta" ? db::Value() : db::Value(hoje), true}});
      else if (q.find(":fim") != std::string::npos)
        Sql(q, {db::Param{"fim", db::Value(hoje + 30), true}});
      else
        Sql(q);
    }
    const std::string antes = Gravado();
    Abre(true);
    if (k.mensagem) {
      Espera(k.mensagem);
      EXPECT_THROW(Comando(), ui::EAbort);
      EXPECT_EQ(Gravado(), antes);
    } else {
      Comando();
      EXPECT_EQ(Gravado(), "A|-|0|-|-");
      EXPECT_EQ(D().Tipo_Operacao, "D");
      EXPECT_EQ(D().EnviaWebHooks, "S");
      EXPECT_EQ(D().b_conferir_nota->Caption(), "&Fechar Nota");
    }
    messages->VerifyDone();
    ui::Free(lista);
    lista = nullptr;
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = NULL");
    for (const char* t : {"TALVO_PCP.INVENTARIO_PRODUTO", "TALVO_PCP.INVENTARIO", "TALVO_FIS.APURACAO_ICMS",
                          "TALVO_FIS.APURACAO_PIS_COFINS", "TALVO_NFE.NOTA_FISCAL", "TALVO_MAT.NOTA_DEVOLUCAO",
                          "TALVO_MAT.ENTRADA_NOTA_DEVOLUCAO", "TALVO_MAT.ITEM_ENTRADA", "TALVO_MAT.ORDEM_COMPRA",
                          "TALVO_MAT.ITEM_COMPRA", "TALVO_MAT.ORDEM_COMPRA_ENTREGUE", "TALVO_FIN.TITULO_PAGAR",
                          "TALVO_MAT.NOTA_ENTRADA", "TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("UPDATE TALVO_VEN.LOTE_DEVOLUCAO SET USUARIO_FIM_PROCESSO = NULL, DATA_FIM_PROCESSO = NULL");
  }
}

// Approved titles block reopening by the financial parameters: without the close's own approval,
// a title approved while its species needs none; with the creator's approval, an approved title
// of a species that needs it unless the user approves that type; never when the close approves.
TEST_F(NotaEntradaFechamento, ApprovedTitlesBlockReopeningByTheParameters) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_PAGAMENTO = 1");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, NECESSITA_APROVACAO,"
      " ID_TIPO_ALCADA) VALUES (1, 'DP', 0, 5), (2, 'BO', 1, 5)");
  Sql("INSERT INTO TALVO_GER.TIPO_ALCADA (ID_TIPO_ALCADA, DESCRICAO) VALUES (5, 'Pagamentos')");
  Sql("INSERT INTO TALVO_GER.ALCADA (ID_ALCADA, ID_TIPO_ALCADA) VALUES (1, 5)");
  const std::string recusa = "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
                             "cancelamento da aprovação para depois reabrir a nota!";
  struct Caso {
    const char* nome;
    int aprovaFechamento, permiteCriador, especie;
    bool aprovador;  // the user is in the approval hierarchy of the species' type
    bool recusa;
  };
  const Caso casos[] = {
      {"approved, species without approval", 0, 0, 1, false, true},
      {"approved, species needing approval, creator may not approve", 0, 0, 2, false, false},
      {"approved, creator may approve, user outside the hierarchy", 0, 1, 2, false, true},
      {"approved, creator may approve, user approves the type", 0, 1, 2, true, false},
      {"the close approves the titles", 1, 0, 1, false, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Nota("F");
    Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A', SEQUENCIAL_ESPECIE_TITULO = :e",
        {{"e", k.especie}});
    Sql("UPDATE TALVO_FIN.PARAMETROS SET APROVA_TITULO_FECHAMENTO_NOTA = :a, PERMITE_APROVACAO_CRIADOR = :p",
        {{"a", k.aprovaFechamento}, {"p", k.permiteCriador}});
    if (k.aprovador) {
      Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, USERNAME) SELECT 1, 41, USER FROM DUAL");
      Sql("INSERT INTO TALVO_GER.ALCADA_HIERARQUIA (ID_ALCADA_HIERARQUIA, ID_ALCADA, CODIGO_FUNCIONARIO, TIPO)"
          " VALUES (1, 1, 41, 'A')");
    }
    Abre(true);
    if (k.recusa) {
      Espera(recusa);
      EXPECT_THROW(Comando(), ui::EAbort);
      EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA").AsString(), "F");
    } else {
      Comando();
      EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA").AsString(), "A");
    }
    messages->VerifyDone();
    ui::Free(lista);
    lista = nullptr;
    for (const char* t : {"TALVO_GER.ALCADA_HIERARQUIA", "TALVO_RH.FUNCIONARIO", "TALVO_MAT.ITEM_ENTRADA",
                          "TALVO_MAT.ORDEM_COMPRA", "TALVO_MAT.ITEM_COMPRA", "TALVO_MAT.ORDEM_COMPRA_ENTREGUE",
                          "TALVO_FIN.TITULO_PAGAR", "TALVO_MAT.NOTA_ENTRADA", "TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA"})
      Sql(std::string("DELETE FROM ") + t);
  }
}

// The commit step of the save fails after a reopening: the invoice is stored closed again with its
// clearance, the titles keep their notes and the lot its stamp; the post is disarmed.
TEST_F(NotaEntradaFechamento, AFailedSaveKeepsTheInvoiceClosedWithItsClearance) {
  Nota("F");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET DATA_BAIXA_DIVERGENCIA = :d, USUARIO_BAIXA_DIVERGENCIA = 'ANA'",
      {db::Param{"d", db::Value(hoje - 2), true}});
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET OBSERVACAO_ITENS = '7 - Sal mineral'");
  Sql("UPDATE TALVO_VEN.LOTE_DEVOLUCAO SET USUARIO_FIM_PROCESSO = 'ANA'");
  const std::string antes = Gravado();
  Abre(true);
  int falhas = 0;
  D().OnCommit = [&](bool) {
    if (D().EnviaWebHooks == "S") {
      ++falhas;
      throw std::runtime_error("Falha ao enviar a reclassificação");
    }
  };
  EXPECT_THROW(Comando(), std::runtime_error);
  EXPECT_EQ(falhas, 1);
  EXPECT_EQ(Gravado(), antes);
  EXPECT_EQ(D().EnviaWebHooks, "N");
  EXPECT_EQ(C("SITUACAO").AsString(), "F");
}

// The XML import closing unattended: divergences set encontrouDivergencia instead of the dialog, a
// missing issue date does not stop it, and an unauthorised key is raised for the import to report.
TEST_F(NotaEntradaFechamento, TheImportClosesUnattended) {
  Nota();
  Sql("UPDATE TALVO_MAT.ITEM_COMPRA SET QUANTIDADE = 8");
  // A paper invoice (no key to agree with the issue date).
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET DATA_EMISSAO = NULL, CHAVE_ACESSO_NFE = NULL, ID_MODELO_DOCUMENTO_EFD = 2");
  Abre();
  ImportacaoAutomatica = true;
  D().SequenceNotaEntradaImportacao = 1;
  D().encontrouDivergencia = false;
  Comando();
  EXPECT_TRUE(D().encontrouDivergencia);
  EXPECT_EQ(divergenciasMostradas, -1);
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA").AsString(), "D");

  ui::Free(lista);
  lista = nullptr;
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET DATA_EMISSAO = :d, CHAVE_ACESSO_NFE = :k, ID_MODELO_DOCUMENTO_EFD = 1",
      {db::Param{"d", db::Value(hoje), true}, {"k", Chave(500, 1, hoje)}});
  Sql("UPDATE TALVO.CONFIG_TALVO SET VALIDA_SITUACAO_NE_FECHAMENTO = 1");
  Troca("TALVO_FIS.PKG_MDE.FN_SITUACAO_CHAVE",
        [](db::Connection&, std::vector<db::Value>&) { return db::Value("217 NFe nao consta na base"); });
  Abre();
  try {
    Comando();
    ADD_FAILURE() << "closed an unauthorised key";
  } catch (const ui::EAbort&) {
    ADD_FAILURE() << "a silent abort instead of the import's error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("situação na sefaz de: !"), std::string::npos) << e.what();
  }
  ImportacaoAutomatica = false;
}

// "&Grava" closes an invoice without divergences through the verdict alone; one with a warning
// goes through the whole close command, and its new number writes the audit row of the change.
TEST_F(NotaEntradaFechamento, SavingAnOpenInvoiceClosesItAndRecordsANumberChange) {
  Nota();
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL, ID_MODELO_DOCUMENTO_EFD = 2");
  Abre();
  D().B_GravaClickDetalhe(D().B_Grava);
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA").AsString(), "F");
  EXPECT_EQ(D().Tipo_Operacao, "N");  // the command did not run
  EXPECT_EQ(D().EnviaWebHooks, "S");
  ui::Free(lista);
  lista = nullptr;

  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'A'");
  Sql("UPDATE TALVO_MAT.ITEM_COMPRA SET QUANTIDADE = 12");
  Abre();
  C("NOTA_ENTRADA").SetAsInteger(501);
  D().B_GravaClickDetalhe(D().B_Grava);
  EXPECT_EQ(Valor("SELECT SITUACAO || NOTA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA").AsString(), "V501");
  EXPECT_EQ(D().Tipo_Operacao, "I");
  EXPECT_EQ(D().Log_Talvo.rfind("(Alteração) Numero Antigo da Nota: 500 - Numero Novo da Nota: 501 - Usuário: ", 0), 0u)
      << D().Log_Talvo;
}

}  // namespace
}  // namespace nota_entrada_teste
