// The package functions SQL calls: one list says how the server has each, and
// whichever database runs the statement, the function called inside SQL gives
// what the package's own routine gives for the same arguments and rows.
#include <gtest/gtest.h>

#include <set>

#include "database/Schema.h"
#include "database/packages/ServerFunctions.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Routines.h"

namespace {

std::string Shown(const db::Value& v) {
  if (v.IsNull() || (v.IsText() && v.AsString().empty())) return "null";  // Oracle's '' is null
  if (v.IsNumber()) return db::FormatNumber(v.AsFloat());
  return "'" + v.AsString() + "'";
}

}  // namespace

TEST(ServerFunctions, EveryFunctionThePackagesRegisterIsListedOnce) {
  database::RegisterPackages();
  std::set<std::string> listed;
  for (const auto& f : database::ServerFunctions()) {
    EXPECT_TRUE(listed.insert(f.name).second) << f.name << " twice";
    const db::Routine* r = db::FindRoutine(f.name);
    EXPECT_TRUE(r && r->kind == db::RoutineKind::Function) << f.name << " is no registered function";
    EXPECT_EQ((f.oracleSql != nullptr) + (f.plpgsql != nullptr) + (f.notOnServer != nullptr), 1) << f.name;
  }
  for (const db::Routine* r : db::AllRoutines())
    if (r->kind == db::RoutineKind::Function && r->name.rfind("TALVO", 0) == 0)
      EXPECT_TRUE(listed.count(r->name)) << r->name << " is not in the list of server functions";
}

TEST(ServerFunctions, CalledInsideSqlTheyAnswerAsThePackagesRoutine) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA) "
             "VALUES (1, '/', '00')");
  c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "VALOR_BAIXADO, DATA_VENCIMENTO, MULTA, MORA_DIARIA) VALUES (7, 1, '123/04', 100, 30, "
             "TO_DATE('10/01/2027', 'DD/MM/YYYY'), 2, 0.5)");
  c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO) "
             "VALUES (8, 2, 'SEM-PARCELA-X')");
  c->Execute("INSERT INTO TALVO_FIN.FERIADO (DATA, CODIGO_EMPRESA) VALUES (TO_DATE('11/01/2027', 'DD/MM/YYYY'), NULL)");
  c->Execute("INSERT INTO TALVO_FIN.FERIADO (DATA, CODIGO_EMPRESA) VALUES (TO_DATE('12/01/2027', 'DD/MM/YYYY'), 2)");
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(3); END;");
  c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, LIMITE_CREDITO) VALUES (5, 'Mercado Sul', 900.5)");
  c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, "
             "VALOR, VALOR_BAIXADO) VALUES (9, 1, '9', 5, 80, 30.25)");
  c->Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('5101', 'Venda')");
  c->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (31, 1, 31)");
  c->Execute("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, VALOR_ICMS, VALOR_IPI) VALUES (31, 31, '5101', 100.1, 12.01, 3), "
             "(32, 31, '5102', 50, 6, NULL)");
  const double sexta = db::EncodeDate(2027, 1, 8) + 0.75, dia20 = db::EncodeDate(2027, 1, 20);

  struct Case {
    const char* function;
    std::vector<db::Value> args;
  } cases[] = {
      {"TALVO.SO_NUMERO", {"a1.b-2/3"}},        {"TALVO.SO_NUMERO", {"abc"}},
      {"TALVO.SO_NUMERO", {db::Value()}},       {"TALVO.SO_CARACTER", {"a1.b2"}},
      {"TALVO.POS", {"b", "abcb"}},             {"TALVO.POS", {"z", "abc"}},
      {"TALVO.RETIRA_ESPACOS", {" a b "}},      {"TALVO.RETIRA_ESPACOS", {"   "}},
      {"TALVO.FORMATA_CNPJ", {"11222333000181"}}, {"TALVO.FORMATA_CNPJ", {"2333000181"}},
      {"TALVO.FORMATA_CNPJ", {"112223330001810"}}, {"TALVO.FORMATA_CPF", {"52998224725"}},
      {"TALVO.FORMATA_CPF", {"abc"}},           {"TALVO_MAT.CNPJ", {"11.222.333/0001-81"}},
      {"TALVO_MAT.CNPJ", {"11.222.333/0001-82"}}, {"TALVO_MAT.CNPJ", {"11222333000181x"}},
      {"TALVO_MAT.CNPJ", {db::Value()}},        {"TALVO.PKG_ERRO.MENSAGEM_PKG", {"ORA-20001: Falta o cliente\nORA-06512: em x"}},
      {"TALVO.PKG_ERRO.MENSAGEM_PKG", {"ORA-00001: unique constraint"}}, {"TALVO.PKG_ERRO.MENSAGEM_PKG", {"sem código"}},
      {"TALVO.PKG_ERRO.MENSAGEM_ERRO", {"sem código"}}, {"TALVO.PKG_ERRO.MENSAGEM_ERRO", {"ORA-02292: filho"}},
      {"TALVO_NFE.DESCRICAO_SITUACAO", {"D"}},  {"TALVO_NFE.DESCRICAO_SITUACAO", {"Z"}},
      {"TALVO_NFE.DESCRICAO_FORMA_EMISSAO", {9}}, {"TALVO_NFE.DESCRICAO_FORMA_EMISSAO", {8}},
      {"TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", {1, "12.345-6"}},
      {"TALVO.PKG_TALVO.GET_EMPRESA", {}},
      {"TALVO.PERMISSAO_EMPRESA", {1}},
      {"TALVO_FIN.PARCELA", {7}},               {"TALVO_FIN.PARCELA", {8}},
      {"TALVO_FIN.PARCELA", {99}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {1, " 123 ", 2, "", ""}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {2, "123", 12, "", ""}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {2, "", 5, "-", "000"}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {7}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", {7, dia20}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", {7}},
      {"TALVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", {5, 1}}, {"TALVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", {99, 1}},
      {"TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO", {5}},          {"TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO", {99}},
      {"TALVO_FIN.PKG_CLIENTE.VALOR_DEBITO", {5}},            {"TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", {99}},
      // Friday: the day itself; Saturday the 9th moves past the weekend and the holiday of every company to the 12th,
      // which is a holiday of company 2 only.
      {"TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {1, sexta}},
      {"TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {1, sexta + 1}},
      {"TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {2, sexta + 1}},
      {"TALVO_FIS.BASE_ICMS", {31}},            {"TALVO_FIS.VALOR_ICMS", {31}},
      {"TALVO_FIS.VALOR_IPI", {31}},            {"TALVO_FIS.VALOR_ICMS", {99}},
      {"TALVO_FIS.BASE_ICMS_SUBSTITUICAO", {31}}, {"TALVO_FIS.VALOR_ICMS_SUBSTITUICAO", {db::Value()}},
      {"TALVO_VEN.CODIGO_NATUREZA", {31}},      {"TALVO_VEN.DESCRICAO_NATUREZA", {31}},
      {"TALVO_VEN.CODIGO_NATUREZA", {99}},
  };
  for (const Case& k : cases) {
    std::string call = std::string("SELECT ") + k.function + "(";
    db::Params params;
    for (size_t i = 0; i < k.args.size(); ++i) {
      call += (i ? ", :a" : ":a") + std::to_string(i);
      params.push_back({"a" + std::to_string(i), k.args[i]});
    }
    call += ") FROM DUAL";
    std::vector<db::Value> args = k.args;
    std::string expected, got;
    try {
      expected = Shown(db::FindRoutine(k.function)->fn(*c, args));
      got = Shown(c->QueryValue(call, params));
    } catch (const std::exception& e) {
      got = e.what();
    }
    EXPECT_EQ(got, expected) << call;
  }
}
