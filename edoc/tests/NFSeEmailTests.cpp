// The service manager's NFS-e e-mail loop: one request per billing address of
// each invoice's recipient, the loop ending at the first error.
#include <gtest/gtest.h>

#include "edoc/tests/eDocFrameTestSupport.h"

namespace edoc::test {
namespace {

// The mailing loop is called directly with a query the test builds, without opening the page, so
// the test itself must configure the connection first. The scripted service records each request
// and answers one address with an error, which has to leave the loop as an exception. The recorded
// list then shows both the order of sending and the point where it stopped.
class NFSeEmail : public ManagerScreenTest {};

TEST_F(NFSeEmail, OneRequestPerAddressAndTheLoopEndsAtTheFirstError) {
  ServicoNoAr();
  Romaneio(10);
  const std::pair<int, std::vector<std::string>> notas[] = {
      {1, {"a@mercado.test", "b@mercado.test"}}, {2, {"c@mercado.test"}}, {3, {"d@mercado.test"}}};
  int k = 0;
  for (const auto& [id, emails] : notas) {
    // Ids 1, 2 and 3 give invoices 101, 102 and 103 with recipients 71, 72 and 73, the same 70 +
    // id used for the address rows below.
    Nota(id, 10, 100 + id, "A");
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = :e WHERE ID_NOTA_FISCAL = :id",
        {{"e", 70 + id}, {"id", id}});
    for (const std::string& e : emails)
      Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
          "VALUES (:k, :id, 'FA', :m)",
          {{"k", ++k}, {"id", 70 + id}, {"m", e}});
  }
  std::vector<std::string> pedidos;
  servico->on("POST", "/ManagerAPIWeb/nfse/email", [&](const ManagerRequest& r) -> std::string {
    const std::string para = r.fields.count("EmailTomador") ? r.fields.at("EmailTomador") : "";
    // Address and subject are joined into one entry, so a single comparison checks who was mailed,
    // about which invoice and in what order.
    pedidos.push_back(para + "/" + r.fields.at("Assunto"));
    if (para == "c@mercado.test") return "Erro|EspdManNFSeException|Caixa postal cheia";
    return "Email enviado";
  });
  auto* f = Servico();
  ASSERT_TRUE(f->Conexao.ConfiguraConexaoManager(1, "", "Teste"));
  db::Query lista(&module.Database1);
  // The loop reads its invoices from these columns, and the ORDER BY fixes the sequence the
  // expected list depends on.
  lista.SQL().SetText(
      "SELECT CHAVE_ACESSO, ID_NOTA_FISCAL, NOME_DEST, NUMERO_DOCUMENTO, ID_ENTIDADE_DEST "
      "FROM TALVO_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL");
  lista.Open();
  EXPECT_THROW(f->gerenciaEnvioemailsNFSe(lista), std::exception);
  EXPECT_EQ(pedidos, (std::vector<std::string>{"a@mercado.test/Envio de Nota de Serviço Eletronica - 101",
                                               "b@mercado.test/Envio de Nota de Serviço Eletronica - 101",
                                               "c@mercado.test/Envio de Nota de Serviço Eletronica - 102"}));
  EXPECT_TRUE(f->btnEnvia->Enabled());
}

}  // namespace
}  // namespace edoc::test
