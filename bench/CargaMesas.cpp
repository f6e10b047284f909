// Many desks on one server database at once: billing clerks, order typists and the finance
// desk, each a process of its own with its own clerk's login, through the screens' own routines
// (the billing screen's run with its titles' bank slips, the order detail's item save and
// closing, the settlement screen with its bank confirmation, a manual title typed in the title
// detail). The desks start each round together, at a barrier, and do the same kind of work on
// the same load lists, clients and counters, so that a missing lock shows in every run. At the end the
// database alone is asked whether anything was numbered twice or skipped, billed by halves
// or settled beyond its value; every failure a desk met is counted by kind with the text its
// clerk saw, and every one the run does not expect fails it.
//
//   talvo_carga_mesas [--mesas N] [--rodadas R] [--segundos S] [--espera-dialogo MS] [--series 1,4,16]
//
// The server is the one TALVO_PG names (a libpq connection string of a login that may
// create databases and roles); the program makes a database and the desks' logins of its own
// there and drops them at the end, also when it fails or is killed (a guard process of its
// own does it once the run's process is gone). Exit status 0 when every check holds, 1 when
// one fails, 77 when no server is named.
#include <QApplication>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/CargaComum.h"
#include "billing/U_Faturamento.h"
#include "database/Schema.h"
#include "finance/BoletoFaturamento.h"
#include "finance/U_Recebimento_Titulo.h"
#include "finance/U_Recebimento_Titulo_Banco.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/DbError.h"
#include "platform/db/PgConnection.h"
#include "platform/slip/Titulo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Testing.h"

namespace {

using Relogio = std::chrono::steady_clock;

constexpr int kPedidosPorRomaneio = 2;
constexpr int kItensPorPedido = 3;
constexpr int kClientesTitulo = 4;   // the finance desks share these clients' titles
constexpr int kItensDigitados = 4;   // items typed per order
// The environment variable that hands a desk its login's password (never the command line).
constexpr const char* kSenhaMesa = "TALVO_CARGA_SENHA";
// The load lists' orders are numbered apart from the ones the desks type (the order sequence's).
constexpr int kPrimeiroPedidoRomaneio = 900000;

// What a clerk meets when another desk got there first: the screen no longer offers it.
struct JaFeito : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A password nobody types: the desk reads it from its environment.
std::string SenhaAleatoria() {
  std::random_device rd;
  static const char kLetras[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string s;
  for (int i = 0; i < 24; ++i) s += kLetras[rd() % (sizeof kLetras - 1)];
  return s;
}

std::string Usuario(int mesa) {
  char nome[16];
  std::snprintf(nome, sizeof nome, "MESA%02d", mesa);
  return nome;
}

// Where one run's desks write the slips' files: a folder of the run's own, removed with it.
std::filesystem::path PastaDaCarga(const std::string& base) { return std::filesystem::temp_directory_path() / base; }

// Milliseconds on the wall clock, shared by the processes of one run.
int64_t AgoraMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// --- the firm every desk works on

struct Tamanho {
  int mesas = 16;
  int rodadas = 8;
  int Romaneios() const { return std::max(1, (mesas + 1) / 2 * ((rodadas + 3) / 4 + 1)); }
  int TitulosPorCliente() const { return std::max(4, mesas * ((rodadas + 3) / 4 + 1)); }
};

// The application's role, as a server deployment has it: the schemas' tables and sequences.
// The application's role of the run's database, reached with its secret (the deployment's
// rolePassword, which the desks get as a workstation gets it).
void CriaPapelDaAplicacao(db::Connection& c, const std::string& segredo) {
  c.CreateRole("TALVO_USER", segredo);
  c.Server()->GrantSchemas("TALVO_USER");
}

// A desk's login as a clerk's is made: a login of its own granted the application's role and
// nothing more (never a superuser).
void CriaLoginDeMesa(db::Connection& c, const std::string& usuario, const std::string& senha) {
  c.CreateClerk(usuario, senha);
}

void Prepara(db::Connection& c, const Tamanho& t, const std::vector<std::string>& senhas, const std::string& segredo) {
  auto sql = [&](const std::string& s, const db::Params& p = {}) { c.ExecuteWith(s, p); };
  const double hoje = std::floor(c.SysDate());
  CriaPapelDaAplicacao(c, segredo);
  for (int m = 1; m <= t.mesas; ++m) CriaLoginDeMesa(c, Usuario(m), senhas.at(static_cast<size_t>(m - 1)));
  sql("INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO, FORMA_FATURAMENTO, MOEDA_NACIONAL, CODIGO_PAIS_EMPRESA) "
      "VALUES ('METODO_A', 'R', '1', 1058)");
  sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
  sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, CNPJ, CODIGO_INDICE) "
      "VALUES (1, 'Frigorífico', 'FRIG', 'MS', '11222333000181', 1)");
  sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, INCLUIR_LINHA_DIGITAVEL_DANFE, "
      "IDENTIFICACAO_AMBIENTE_NFE, DESABILITAR_PESAGEM_BALANCAO, TIPO_NOME_CLIENTE, CORTE_AUTOMATICO_PEDIDO, "
      "FRETE_PADRAO) VALUES (1, 0, 1, 1, 1, 'R', 0, 0)");
  sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
  // The invoice counter of the series the desks bill in, as a firm that has billed before has it.
  sql("INSERT INTO TALVO_MAT.NUMERACAO_NFE (CODIGO_EMPRESA, SERIE, ULTIMO_NUMERO) VALUES (1, '1', 0)");
  for (int m = 1; m <= t.mesas; ++m) {
    sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (:u, 1)", {{"u", Usuario(m)}});
    sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS, "
        "LIBERA_PEDIDO_SEM_SINTEGRA, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) VALUES (:i, :u, :u, 1, 1, 1, 1, '0')",
        {{"i", m}, {"u", Usuario(m)}});
  }
  // the billing run's load lists: two orders of three items each for client 200
  sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'São Paulo', 2)");
  sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (200, 'Açougue Central', 'SP')");
  sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Boleto', 'CO')");
  sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_TRIBUTARIA, "
      "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, PERCENTUAL_REDUCAO_BASE) VALUES (1, 10, '020', '6101', 12, 10)");
  sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ATIVA, "
      "CONSULTA_SIT_CLIENTE_SEFAZ, BLOQUEIO_POR_LIMITE) VALUES (1, 'Venda', '1', 1, 0, 0)");
  sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
      "VALUES (1, '30', '30/60')");
  sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 30)");
  sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 2, 60)");
  for (int p = 1; p <= kItensPorPedido; ++p)
    sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA, "
        "UNIDADE_MEDIDA, PESO_LIQUIDO, SEQUENCIAL_GRUPO_ICMS) VALUES (:p, :p, 'Corte ' || :p, 'P', 'KG', 1, 10)",
        {{"p", p}});
  c.StartTransaction();
  int pedido = kPrimeiroPedidoRomaneio;
  for (int r = 1; r <= t.Romaneios(); ++r) {
    sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, "
        "UF_PLACA, NUMERO_LACRE) VALUES (:r, 1, :d, 'A', 'ABC1D23', 'MS', 'L1')",
        {{"r", r}, {"d", hoje + 0.4}});
    for (int k = 0; k < kPedidosPorRomaneio; ++k) {
      ++pedido;
      sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
          "DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO, "
          "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (:p, 1, :p, 200, :d, 'A', 1, :r, 1, 1, 1)",
          {{"p", pedido}, {"d", hoje}, {"r", r}});
      for (int i = 1; i <= kItensPorPedido; ++i)
        sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, DESCONTO, EXPEDIDO) "
            "VALUES (:s, :p, :i, 4, 4, 37.35, 19.9, 1.5, 1)",
            {{"s", pedido * 100 + i}, {"p", pedido}, {"i", i}});
    }
  }
  c.Commit();
  // The orders typed during the run take their numbers after these.
  c.Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  // order typing: a representative, client 1 and its price table
  sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) "
      "VALUES (1, 10, 'LIBERADO')");
  sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'NORTE')");
  sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'CAMPO GRANDE', 'MS', 5002704)");
  sql("INSERT INTO TALVO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79002000', 1)");
  sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, CEP, ATIVA) "
      "VALUES (90, 'Vendedor', 90, '79002000', 1)");
  sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (90, 90, 'UM')");
  for (int k = 1; k <= kClientesTitulo; ++k) {
    sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, CEP, ATIVA) "
        "VALUES (:k, 'Cliente ' || :k, :k, '79002000', 1)",
        {{"k", k}});
    sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, TIPO_PESSOA, "
        "SEQUENCIAL_SITUACAO_CLIENTE, UF, CEP, SEQUENCIAL_REGIAO_VENDA, LIMITE_CREDITO, LIMITE_PEDIDO) "
        "VALUES (:k, :k, 'MERCADO ' || :k || ' LTDA', 'M' || :k, '11222333000181', 'J', 1, 'MS', '79002000', 1, "
        "100000000, 100000000)",
        {{"k", k}});
    sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (:k, 90)", {{"k", k}});
  }
  sql("INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (1, 1, 'Cortes')");
  sql("INSERT INTO TALVO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA) "
      "VALUES (1, 90, 1)");
  sql("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_LINHA = 1");
  sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) "
      "VALUES (1, 1, 'PADRAO', 'UN')");
  sql("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, "
      "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1, 1)");
  sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
      "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 90, 1)");
  sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
      "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)");
  sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
      "VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, 90, 1, 0)");
  sql("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
      "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, PRECO_MAXIMO) VALUES (1, 1, 1, 1, 25, 20, 30)");
  // the finance desk: Bradesco's account, the bank settlement kind, open titles of four clients
  sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
  sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 237, '1', 'A')");
  sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, NUMERO_CONTA, "
      "NOME, SEQUENCIAL_AGENCIA) VALUES (1, 237, 1, '123', 'Movimento', 1)");
  sql("INSERT INTO TALVO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO) VALUES ('CRB', 'C')");
  sql("INSERT INTO TALVO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
      "VALUES (20, 'Recebimento', 'CRB')");
  sql("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE, "
      "CODIGO_HISTORICO_BANCARIO) VALUES (13, 'Banco', 'B', 1, 1, 20)");
  sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
      "VALUES (1, 'DM', 'Duplicata')");
  sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')");
  sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'Venda', 1)");
  // The billing run makes the slips of its titles (INCLUIR_LINHA_DIGITAVEL_DANFE 1) on Bradesco's
  // account, as a firm that prints its own slips has it: the collection kind's account, the
  // printing released for the kind on that account, the account's own range of our numbers.
  sql("UPDATE TALVO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 1, TIPO_NUMERACAO_BOLETO = 'C', "
      "CODIGO_EMPRESA_BANCO = '12345', DIGITO_EMPRESA_BANCO = '0' WHERE CODIGO_BANCO = 237");
  sql("UPDATE TALVO_FIN.AGENCIA SET CODIGO_AGENCIA = '1234', DIGITO_AGENCIA = '5' WHERE SEQUENCIAL_AGENCIA = 1");
  sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET NUMERO_CONTA = '0012345', DIGITO = '6', CODIGO_CEDENTE = '12345', "
      "DIGITO_CEDENTE = '6', NUMERO_BOLETO = 0, NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 99999999 "
      "WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
  sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 237, CODIGO_CARTEIRA = '09', SEQUENCIAL_ESPECIE_TITULO = 1, "
      "CODIGO_EMPENHO = 3101, MULTA = 2, PERCENTUAL_MORA_DIARIA = 0.033, COBRANCA_REGISTRADA = 1 "
      "WHERE ID_ESPECIE_COBRANCA = 1");
  sql("INSERT INTO TALVO_FIN.CARTEIRA (CODIGO_BANCO, CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO, DIAS_PROTESTO) "
      "VALUES (237, '09', '09', 'DM', 5)");
  sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ESPECIE (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, CODIGO_EMPRESA) "
      "VALUES (1, 1, 1)");
  sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH, HOMOLOGADO) "
      "VALUES (1, 1, '1.0', 1)");
  c.StartTransaction();
  int titulo = 0;
  for (int k = 1; k <= kClientesTitulo; ++k)
    for (int i = 0; i < t.TitulosPorCliente(); ++i) {
      ++titulo;
      sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
          "NUMERO_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
          "CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, MANUAL) "
          "VALUES (TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, 1, 'C' || :t, :k, :h, :h + 10, :h + 10, 100 + :t * 0.01, "
          "1, 1, 3101, 'D', 0)",
          {{"t", titulo}, {"k", k}, {"h", hoje}});
    }
  c.Commit();
}

// --- one desk

// The clerk of carga::BalcaoQueConfirma; the first question of the desk that holds dialogs waits
// first, as a clerk away from the desk.
class Balcao : public carga::BalcaoQueConfirma {
public:
  int esperaMs = 0;      // the wait of the next question, once
  int esperaGuardada = 0;  // the wait the desk holds for its first billing run
  int64_t sessao = 0;      // the desk's server session, named with the question's times
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    const ui::MessageReply out = BalcaoQueConfirma::Show(r);
    if (esperaMs > 0 && r.buttons != ui::mbOK) {
      std::printf("DIALOGO %lld %lld %lld\n", static_cast<long long>(AgoraMs()),
                  static_cast<long long>(AgoraMs() + esperaMs), static_cast<long long>(sessao));
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(esperaMs));
      esperaMs = 0;
    }
    return out;
  }
};

struct Mesa {
  int numero = 0;
  int rodadas = 0;
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  ui::Application app;
  std::shared_ptr<Balcao> balcao = std::make_shared<Balcao>();
  std::shared_ptr<ui::testing::ScriptedDialogs> dialogos = std::make_shared<ui::testing::ScriptedDialogs>();
  int faturamentos = 0;
  int liquidacoes = 0;

  // One line per operation: kind, start, end, outcome, the failure's kind and the text the clerk saw.
  void Relata(const char* op, int64_t inicio, const std::string& resultado, const std::string& classe,
              std::string texto) {
    std::replace(texto.begin(), texto.end(), '\n', ' ');
    std::replace(texto.begin(), texto.end(), '\r', ' ');
    std::printf("OP %s %lld %lld %s %s %s\n", op, static_cast<long long>(inicio), static_cast<long long>(AgoraMs()),
                resultado.c_str(), classe.c_str(), texto.c_str());
    std::fflush(stdout);
  }

  // What the error dialog shows the clerk for an error that escaped the screen.
  std::string TextoDoErro(const std::string& tecnico) {
    try {
      return c->QueryValue("select talvo.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", tecnico}}).AsString();
    } catch (const std::exception&) {
      return tecnico;
    }
  }

  // Runs one operation; what it raised, what it showed and a transaction it left open are
  // reported, then undone so the next round starts clean. The outcome is "ok", "recusa" (the
  // screen refused with a message the clerk read), "espera" (a lock wait ran out and the clerk
  // was told), "erro" (anything else: the database's own errors, a program fault) or
  // "transacao-aberta"; the kind names the error (its ORA number) or the refusal's source.
  template <class F>
  void Opera(const char* op, F&& corpo) {
    balcao->textos.clear();
    balcao->erro.clear();
    const int64_t inicio = AgoraMs();
    std::string resultado = "ok", classe = "-", texto;
    int codigo = 0;
    try {
      corpo();
    } catch (const ui::EAbort&) {
      resultado = "recusa";
      classe = "mensagem";
    } catch (const JaFeito& e) {
      resultado = "recusa";
      classe = "ja-feito";
      texto = e.what();
    } catch (const db::DbError& e) {
      codigo = e.Code();
      char nome[16];
      std::snprintf(nome, sizeof nome, "ORA-%05d", codigo);
      classe = nome;
      texto = e.what();
      // A refusal of the database's rules (ORA-20xxx) is the clerk's message; a lock wait that ran
      // out is one the clerk is told of; anything else an error.
      resultado = codigo >= 20000 && codigo <= 20999 ? "recusa"
                  : codigo == db::ora::ResourceBusy || codigo == 30006 ? "espera"
                                                                        : "erro";
    } catch (const std::exception& e) {
      resultado = "erro";
      classe = "excecao";
      texto = e.what();
    }
    if (resultado == "ok" && !balcao->erro.empty()) {
      // Refused with a message the clerk read (the screen stops quietly after showing it).
      resultado = "recusa";
      classe = "mensagem";
      texto = balcao->erro;
    }
    if (resultado == "recusa" && classe == "mensagem" &&
        (texto.find("ORA-00054") != std::string::npos || texto.find("ORA-30006") != std::string::npos))
      resultado = "espera";
    if (texto.empty() && !balcao->textos.empty()) texto = balcao->textos.back();
    if (c->InTransaction()) {
      resultado = resultado == "ok" ? "transacao-aberta" : resultado;
      try {
        c->Rollback();
      } catch (const std::exception&) {
      }
    }
    // The clerk reads the error dialog's text: a lock wait there says so in Portuguese.
    if (resultado == "espera" && codigo != 0) texto = TextoDoErro(texto);
    Relata(op, inicio, resultado, classe, texto);
  }

  // The billing screen's run on the load list this round names; two desks take each list.
  void Fatura(int romaneios, int mesas) {
    const int lista = 1 + ((numero - 1) / 2 + faturamentos * ((mesas + 1) / 2)) % romaneios;
    ++faturamentos;
    ui::Application* anterior = Application;
    Application = &app;
    TF_Faturamento* tela = app.CreateForm<TF_Faturamento>();
    struct Fecha {
      TF_Faturamento* t;
      ui::Application* a;
      ~Fecha() {
        ui::Free(t);
        Application = a;
      }
    } fecha{tela, anterior};
    tela->Show();
    tela->pgcPrincipal->SetActivePage(tela->tbsFaturamento);
    tela->cbAptosFaturar->SetChecked(true);
    tela->b_executaClick(tela);
    if (!tela->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(lista)))
      throw JaFeito("romaneio " + std::to_string(lista) + " já faturado por outra mesa");
    tela->faturar();
  }

  // A new order as order entry makes it (numbered by the company's order sequence in the list's
  // insert), its items saved through the order detail's item save, then closed.
  void DigitaPedido() {
    const int cliente = 1 + (numero + faturamentos) % kClientesTitulo;
    TF_DigitacaoPedido* f = app.CreateForm<TF_DigitacaoPedido>();
    TF_DigitacaoPedidoDetalhe* d = nullptr;
    struct Fecha {
      TF_DigitacaoPedido*& f;
      TF_DigitacaoPedidoDetalhe*& d;
      ~Fecha() {
        if (d) ui::Free(d);
        F_DigitacaoPedidoDetalhe = nullptr;
        ui::Free(f);
      }
    } fecha{f, d};
    f->Show();
    f->ComboCampo->SetItemIndex(0);
    f->ComboOperador->SetText("=");
    f->Word_Search->SetText("0");
    f->B_Localiza->Click();
    d = ui::Form::Create<TF_DigitacaoPedidoDetalhe>(f);
    F_DigitacaoPedidoDetalhe = d;
    d->MainTable = &f->MainTable;
    f->MainTable.Insert();
    const double seq = f->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    const std::pair<const char*, db::Value> cabecalho[] = {
        {"CODIGO_CLIENTE", db::Value(cliente)}, {"CODIGO_ENTIDADE_CLIENTE", db::Value(cliente)},
        {"SITUACAO", db::Value("E")},
        {"SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(1)}, {"ID_ESPECIE_COBRANCA", db::Value(1)},
        {"SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(1)}, {"CODIGO_CONDICAO_PAGAMENTO", db::Value("30")},
        {"NUMERO_TABELA", db::Value(1)}, {"CODIGO_REPRESENTANTE", db::Value(90)},
        {"SEQUENCIAL_REGIAO_VENDA", db::Value(1)}, {"SEQUENCIAL_TABELA_PRECO", db::Value(1)},
        {"SITUACAO_SINTEGRA", db::Value("H")}, {"CODIGO_MODALIDADE_FRETE", db::Value(0)}};
    for (const auto& [campo, valor] : cabecalho) f->MainTable.FieldByName(campo).SetValue(valor);
    d->Grava();
    f->Word_Search->SetText(std::to_string(static_cast<long long>(seq)));
    f->B_Localiza->Click();
    if (f->MainTable.IsEmpty()) throw std::runtime_error("o pedido digitado não aparece na lista");
    d->Espera = [](int) {};
    d->ReabreItens();
    d->ConfiguraAbasCategoria();
    d->AplicaSituacaoPedido();
    f->MainTable.Edit();
    for (int i = 0; i < kItensDigitados; ++i) {
      db::Query& q = d->Q_Item_Pedido;
      q.Append();
      q.FieldByName("CODIGO_PRODUTO").SetAsString("1");
      q.FieldByName("NOME").SetAsString("Corte 1");
      q.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(1);
      q.FieldByName("QUANTIDADE").SetAsFloat(12.5);
      q.FieldByName("VALOR_UNITARIO").SetAsFloat(25);
      q.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("P");
      q.FieldByName("MODO_EMBARQUE").SetAsString("B");
      q.FieldByName("VALOR_TOTAL").SetAsFloat(312.5);
      q.Post();
    }
    d->FechaPedido();
    if (f->MainTable.State() != db::DataSetState::Browse) f->MainTable.Cancel();
  }

  // The settlement screen on one client's open titles: the first two marked, settled by bank.
  void Liquida() {
    // Two desks on the same client's first open titles at once.
    const int cliente = 1 + ((numero - 1) / 2 + liquidacoes++) % kClientesTitulo;
    auto* tela = ui::Form::Create<TF_Recebimento_Titulo>(&app);
    struct Fecha {
      TF_Recebimento_Titulo* t;
      ~Fecha() { ui::Free(t); }
    } fecha{tela};
    tela->PreparaDevolucao(cliente, false);
    tela->DoShowing();
    tela->Edit3->SetText("13");
    tela->Edit3Exit(tela->Edit3);
    db::Query& q = tela->Q_Titulo_Aberto;
    if (q.IsEmpty()) throw JaFeito("nenhum título em aberto do cliente " + std::to_string(cliente));
    q.First();
    for (int i = 0; i < 2 && !q.Eof(); ++i, q.Next()) tela->DBGrid3->SetCurrentRowSelected(true);
    tela->b_baixar->Click();
  }

  // A manual title typed in the title detail and saved.
  void TituloManual(int rodada) {
    TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(&app);
    struct Fecha {
      TF_Titulo_Receber_Novo* l;
      ~Fecha() {
        FaturamentoNotaSaidaAberta = nullptr;
        NotaFaturadaAtual = nullptr;
        ui::Free(l);
      }
    } fecha{lista};
    AbreTituloReceber(*lista, -1);
    TF_Titulo_Receber_Novo_Detalhe& d = *lista->Detalhe;
    db::Query& q = lista->Q_Titulo_Receber;
    d.MainTable = &q;
    q.Insert();
    d.DoShowing();
    const double hoje = std::floor(c->SysDate());
    q.FieldByName("NUMERO_TITULO").SetAsString("M" + std::to_string(numero) + "-" + std::to_string(rodada));
    q.FieldByName("CODIGO_CLIENTE").SetAsInteger(1 + numero % kClientesTitulo);
    q.FieldByName("CODIGO_EMPENHO").SetAsInteger(3101);
    q.FieldByName("VALOR").SetAsFloat(250.75);
    q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 30);
    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(hoje + 30);
    d.Grava();
  }

  // Waits at the run's barrier: says it is ready, then reads the word to go on ('c') or to
  // stop ('f', or the run's end).
  static bool Barreira(const char* linha) {
    std::printf("%s\n", linha);
    std::fflush(stdout);
    char palavra = 'f';
    return ::read(0, &palavra, 1) == 1 && palavra == 'c';
  }

  int Trabalha(int romaneios, int mesas) {
    ui::ScopedMessageService mensagens(balcao);
    dialogos->On("TF_Recebimento_Titulo_Banco", [](ui::Form& f) {
      auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
      b.B_OK->Click();
      return b.GetModalResult();
    });
    ui::ScopedModalRunner runner(dialogos);
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
    // What the data module does when a clerk's session connects: the application's role, the
    // session's formats, the company.
    modulo.Database1AfterConnect(modulo.Database1);
    // The server session the desk works in from here (the role's own, taken by SET ROLE).
    balcao->sessao = c->QueryValue("SELECT pg_backend_pid() FROM DUAL").AsInteger();
    // Every desk does the same kind of work in the same round: the billing desks race for the
    // same counters and, two by two, for the same load lists; the finance desks for the same titles.
    for (int r = 0; r < rodadas && Barreira("PRONTO"); ++r) {
      switch (r % 4) {
        case 0:
          balcao->esperaMs = std::exchange(balcao->esperaGuardada, 0);
          Opera("faturamento", [&] { Fatura(romaneios, mesas); });
          balcao->esperaMs = 0;
          break;
        case 1: Opera("pedido", [&] { DigitaPedido(); }); break;
        case 2: Opera("liquidacao", [&] { Liquida(); }); break;
        default: Opera("titulo", [&] { TituloManual(r); }); break;
      }
    }
    // Still connected while the run looks at the server's sessions.
    Barreira(c->InTransaction() ? "FIM 1" : "FIM 0");
    modulo.Database1.DetachHandle();
    DataModule_Library = nullptr;
    return 0;
  }
};

// --- the run: desks side by side, then the checks

struct Operacao {
  std::string tipo, resultado, classe, texto;
  int64_t inicio = 0, fim = 0;
  int mesa = 0;
};

struct Rodada {
  std::vector<Operacao> ops;
  std::vector<std::pair<int64_t, int64_t>> dialogos;
  int esperandoPergunta = 0;  // most desks' sessions seen waiting on a lock of the questioned desk
  std::vector<std::string> falhas;  // checks that did not hold
  int transacoesAbertas = 0;
  int mesasTerminadas = 0;
  int sessoesVistas = -1;       // the desks' sessions on the server at the end, while still connected
  int sessoesEmTransacao = 0;   // of those, the ones idle inside a transaction
  double segundos = 0;
  int64_t boletos = 0;  // slips the billing runs made
};

// The refusals a desk meets when another desk got there first: the run expects them. Any
// other refusal, and every error, fails it.
const std::pair<const char*, const char*> kRecusasEsperadas[] = {
    {"faturamento", "por outra mesa"},
    {"faturamento", "já foi faturado"},
    {"liquidacao", "foi liquidado em outra estação"},
    {"liquidacao", "nenhum título em aberto"},
};

bool RecusaEsperada(const Operacao& o) {
  for (const auto& [tipo, texto] : kRecusasEsperadas)
    if (o.tipo == tipo && o.texto.find(texto) != std::string::npos) return true;
  return false;
}

// The server's log keeps no statement of this database it refused for its values' types: the
// desks' statements are sent with the types the server can take at once. Read only where the log
// is the test cluster's own (scripts/pg-cluster names each line's database); elsewhere skipped.
void ConfereLogDoServidor(db::Connection& c, const std::function<void(const std::string&)>& falha) {
  std::string log;
  try {
    log = c.QueryValue("SELECT pg_read_file(current_setting('data_directory') || '/../server.log') FROM DUAL")
              .AsString();
  } catch (const std::exception&) {
    return;
  }
  const std::string base = " " + c.QueryValue("SELECT current_database() FROM DUAL").AsString() + " ";
  static const char* const kDeTipos[] = {"is not unique", "could not determine data type", "operator does not exist",
                                         "but expression is of type"};
  int recusas = 0;
  std::string primeira;
  std::istringstream linhas(log);
  for (std::string l; std::getline(linhas, l);) {
    if (l.find(base) == std::string::npos || l.find("ERROR:") == std::string::npos) continue;
    for (const char* k : kDeTipos)
      if (l.find(k) != std::string::npos) {
        if (recusas++ == 0) primeira = l.substr(l.find("ERROR:"));
        break;
      }
  }
  if (recusas > 0)
    falha(std::to_string(recusas) + " comandos recusados pelo servidor pelos tipos dos valores (" + primeira + ")");
}

// The checks asked of the database alone once every desk has stopped.
void Confere(db::Connection& c, const Tamanho& t, Rodada& r) {
  auto valor = [&](const std::string& sql) { return c.QueryValue(sql).AsInteger(); };
  auto falha = [&](const std::string& texto) { r.falhas.push_back(texto); };
  // Numbers never given twice, and invoice numbers without a gap within each series: each
  // statement counts what breaks the rule, the text names it.
  const std::pair<const char*, const char*> numeracao[] = {
      {" números de nota repetidos",
       "SELECT COUNT(*) FROM (SELECT CODIGO_EMPRESA, SERIE, NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA "
       "GROUP BY CODIGO_EMPRESA, SERIE, NOTA_SAIDA HAVING COUNT(*) > 1) X"},
      {" séries de nota com números pulados",
       "SELECT COUNT(*) FROM (SELECT CODIGO_EMPRESA, SERIE, MAX(NOTA_SAIDA) - MIN(NOTA_SAIDA) + 1 - "
       "COUNT(DISTINCT NOTA_SAIDA) BURACOS FROM TALVO_MAT.NOTA_SAIDA GROUP BY CODIGO_EMPRESA, SERIE) X "
       "WHERE BURACOS <> 0"},
      {" números de título repetidos",
       "SELECT COUNT(*) FROM (SELECT CODIGO_EMPRESA, NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER "
       "GROUP BY CODIGO_EMPRESA, NUMERO_TITULO HAVING COUNT(*) > 1) X"},
      {" nossos números repetidos",
       "SELECT COUNT(*) FROM (SELECT CODIGO_BANCO, NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER "
       "WHERE NUMERO_TITULO_BANCO IS NOT NULL GROUP BY CODIGO_BANCO, NUMERO_TITULO_BANCO HAVING COUNT(*) > 1) X"},
      {" contas com nossos números pulados",
       "SELECT COUNT(*) FROM (SELECT CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, MAX(TO_NUMBER(NUMERO_TITULO_BANCO)) - "
       "MIN(TO_NUMBER(NUMERO_TITULO_BANCO)) + 1 - COUNT(DISTINCT NUMERO_TITULO_BANCO) BURACOS FROM TALVO_FIN.TITULO_RECEBER "
       "WHERE NUMERO_TITULO_BANCO IS NOT NULL GROUP BY CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) X WHERE BURACOS <> 0"},
      {" números de pedido repetidos",
       "SELECT COUNT(*) FROM (SELECT CODIGO_EMPRESA, NUMERO_PEDIDO FROM TALVO_VEN.PEDIDO "
       "GROUP BY CODIGO_EMPRESA, NUMERO_PEDIDO HAVING COUNT(*) > 1) X"},
  };
  for (const auto& [texto, sql] : numeracao)
    if (const auto n = valor(sql)) falha(std::to_string(n) + texto);
  // A load list is billed whole or not at all, and each order once.
  if (const auto n = valor("SELECT COUNT(*) FROM (SELECT P.SEQUENCIAL_ROMANEIO, COUNT(DISTINCT P.SEQUENCIAL_PEDIDO) PEDIDOS, "
       "COUNT(DISTINCT NS.SEQUENCIAL_PEDIDO) FATURADOS FROM TALVO_VEN.PEDIDO P LEFT JOIN "
                           "TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE "
                           "P.SEQUENCIAL_ROMANEIO IS NOT NULL GROUP BY P.SEQUENCIAL_ROMANEIO) X "
                           "WHERE FATURADOS <> 0 AND FATURADOS <> PEDIDOS"))
    falha(std::to_string(n) + " romaneios faturados pela metade");
  if (const auto n = valor("SELECT COUNT(*) FROM (SELECT SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA "
                           "WHERE SEQUENCIAL_PEDIDO IS NOT NULL GROUP BY SEQUENCIAL_PEDIDO HAVING COUNT(*) > 1) X"))
    falha(std::to_string(n) + " pedidos faturados duas vezes (romaneios " +
          carga::ValoresDaColuna(c, "SELECT DISTINCT SEQUENCIAL_ROMANEIO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO IN (SELECT "
                   "SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA GROUP BY SEQUENCIAL_PEDIDO HAVING COUNT(*) > 1) "
                   "ORDER BY 1") +
          ")");
  // A title's settlements never pass its value, and what the title says it received is what they add up to.
  if (const auto n = valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T JOIN (SELECT SEQUENCIAL_TITULO_RECEBER, "
                           "SUM(VALOR_BRUTO) BRUTO FROM TALVO_FIN.RECEBIMENTO_TITULO WHERE NVL(CANCELADO, 0) = 0 "
       "GROUP BY SEQUENCIAL_TITULO_RECEBER) R ON R.SEQUENCIAL_TITULO_RECEBER = "
                           "T.SEQUENCIAL_TITULO_RECEBER WHERE R.BRUTO > T.VALOR"))
    falha(std::to_string(n) + " títulos liquidados além do valor");
  if (const auto n = valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T WHERE T.DATA_BAIXA IS NOT NULL AND "
                           "NOT EXISTS (SELECT 1 FROM TALVO_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
                           "T.SEQUENCIAL_TITULO_RECEBER AND NVL(R.CANCELADO, 0) = 0) AND T.ORIGEM = 'D' AND T.MANUAL = 0"))
    falha(std::to_string(n) + " títulos baixados sem recebimento");
  // What a title says is still open is its value less what its settlements took.
  if (const auto n = valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T WHERE ABS((T.VALOR - NVL(T.VALOR_BAIXADO, 0)) "
                           "- (T.VALOR - NVL((SELECT SUM(R.VALOR_BRUTO) FROM TALVO_FIN.RECEBIMENTO_TITULO R WHERE "
                           "R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND NVL(R.CANCELADO, 0) = 0), 0))) "
                           "> 0.005"))
    falha(std::to_string(n) + " títulos cujo valor em aberto não é o valor menos os recebimentos");
  // Looked at while every desk was still connected, after its last operation.
  if (r.sessoesEmTransacao)
    falha(std::to_string(r.sessoesEmTransacao) + " sessões de mesa com transação aberta no servidor");
  if (r.mesasTerminadas == t.mesas && r.sessoesVistas != t.mesas)
    falha("as sessões das mesas não estavam no servidor ao fim (" + std::to_string(r.sessoesVistas) + " de " +
          std::to_string(t.mesas) + ")");
  // Nothing lost: what each desk was told it did is in the database.
  std::map<std::string, int64_t> feitas;
  for (const Operacao& o : r.ops)
    if (o.resultado == "ok") ++feitas[o.tipo];
  const int64_t pedidos = c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO < :n AND "
                                       "P.FECHADO = 1 AND (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO I WHERE "
                                       "I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) = :i",
                                       {{"n", kPrimeiroPedidoRomaneio}, {"i", kItensDigitados}})
                               .AsInteger();
  if (pedidos != feitas["pedido"])
    falha(std::to_string(feitas["pedido"]) + " pedidos digitados e fechados, " + std::to_string(pedidos) +
          " gravados com seus itens");
  const int64_t manuais = valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'M%'");
  if (manuais != feitas["titulo"])
    falha(std::to_string(feitas["titulo"]) + " títulos manuais gravados, " + std::to_string(manuais) + " no banco");
  const int64_t recebimentos = valor("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO");
  if (recebimentos != 2 * feitas["liquidacao"])
    falha(std::to_string(2 * feitas["liquidacao"]) + " títulos liquidados, " + std::to_string(recebimentos) +
          " recebimentos no banco");
  // Every load list a desk went for is billed, by it or by its pair: a list the billing screen
  // did not show was taken as billed by the other desk, which only the database can confirm.
  std::set<int> tentadas;
  for (int numero = 1; numero <= t.mesas; ++numero)
    for (int k = 0; k < (t.rodadas + 3) / 4; ++k)
      tentadas.insert(1 + ((numero - 1) / 2 + k * ((t.mesas + 1) / 2)) % t.Romaneios());
  const int64_t faturados =
      valor("SELECT COUNT(DISTINCT SEQUENCIAL_ROMANEIO) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO IS NOT NULL");
  if (faturados < static_cast<int64_t>(tentadas.size())) {
    std::string texto = std::to_string(tentadas.size()) + " romaneios disputados pelas mesas, " +
                        std::to_string(faturados) + " faturados";
    // The load lists are dated on this machine's clock and the billing screen lists the server's day.
    const double dia = std::floor(c.SysDate());
    if (c.QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat() != dia)
      texto += " (o relógio das mesas e o do servidor estão em dias diferentes)";
    falha(texto);
  }
  const int64_t notas = valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA");
  if (notas != kPedidosPorRomaneio * feitas["faturamento"])
    falha(std::to_string(feitas["faturamento"]) + " romaneios faturados, " + std::to_string(notas) + " notas no banco");
  // Every title of a billed invoice has its slip, made in the billing run: our number, the
  // digitable line and the slip's file.
  if (const auto n = valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA IS NOT NULL AND "
                           "(T.NUMERO_TITULO_BANCO IS NULL OR T.LINHA_DIGITAVEL_BOLETO IS NULL OR NOT EXISTS (SELECT 1 "
                           "FROM TALVO_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = "
                           "T.SEQUENCIAL_TITULO_RECEBER))"))
    falha(std::to_string(n) + " títulos faturados sem boleto");
  r.boletos = valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO");
  if (r.transacoesAbertas) falha(std::to_string(r.transacoesAbertas) + " mesas terminaram com transação aberta");
  if (r.mesasTerminadas != t.mesas)
    falha(std::to_string(t.mesas - r.mesasTerminadas) + " mesas não terminaram");
  for (const Operacao& o : r.ops) {
    if (o.resultado == "transacao-aberta")
      falha("a mesa " + std::to_string(o.mesa) + " deixou uma transação aberta em " + o.tipo);
    // Every error fails the run, the database's own (a deadlock, a broken constraint) above all.
    if (o.resultado == "erro")
      falha("a mesa " + std::to_string(o.mesa) + " falhou em " + o.tipo + " (" + o.classe + "): " +
            (o.texto.empty() ? "sem mensagem" : o.texto.substr(0, 200)));
    if (o.resultado == "recusa" && !RecusaEsperada(o))
      falha("a mesa " + std::to_string(o.mesa) + " foi recusada em " + o.tipo + ": " +
            (o.texto.empty() ? "sem mensagem" : o.texto.substr(0, 200)));
  }
  // While desk 1 sits on the billing run's question, the other desks bill on the same tables:
  // some billing run of another desk ends, done, inside the question's time. A lock the
  // question's desk held across it would keep them waiting past its end.
  for (auto [de, ate] : r.dialogos) {
    bool outra = false;
    for (const Operacao& o : r.ops)
      if (o.mesa != 1 && o.tipo == "faturamento" && o.resultado == "ok" && o.fim > de && o.fim < ate) outra = true;
    if (!outra && t.mesas > 1)
      falha("nenhuma outra mesa terminou um faturamento enquanto a pergunta da mesa 1 esperava");
  }
  if (r.esperandoPergunta > 0)
    falha(std::to_string(r.esperandoPergunta) + " sessões esperaram por uma trava da mesa 1 enquanto sua pergunta esperava");
  if (r.esperandoPergunta < 0) falha("não foi possível olhar as travas enquanto a pergunta da mesa 1 esperava");
  ConfereLogDoServidor(c, falha);
}

double Percentil(std::vector<int64_t> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())) - 1));
  return static_cast<double>(v[i]);
}

void Imprime(const Tamanho& t, const Rodada& r) {
  std::printf("== %d mesas, %d rodadas: %.1f s\n", t.mesas, t.rodadas, r.segundos);
  std::map<std::string, std::vector<const Operacao*>> porTipo;
  for (const Operacao& o : r.ops) porTipo[o.tipo].push_back(&o);
  std::printf("  %-12s %6s %6s %6s %6s %8s %8s %8s\n", "operação", "feitas", "recusa", "espera", "erro", "por s",
              "p50 ms", "p95 ms");
  for (const auto& [tipo, ops] : porTipo) {
    std::vector<int64_t> tempos;
    int ok = 0, recusa = 0, espera = 0, erro = 0;
    for (const Operacao* o : ops) {
      tempos.push_back(o->fim - o->inicio);
      if (o->resultado == "ok") ++ok;
      else if (o->resultado == "recusa") ++recusa;
      else if (o->resultado == "espera") ++espera;
      else ++erro;
    }
    std::printf("  %-12s %6d %6d %6d %6d %8.2f %8.0f %8.0f\n", tipo.c_str(), ok, recusa, espera, erro,
                r.segundos > 0 ? ok / r.segundos : 0, Percentil(tempos, 0.5), Percentil(tempos, 0.95));
  }
  // Every failure by its kind (the outcome and the error's number or the refusal's source), each
  // text a clerk saw under it.
  std::map<std::string, int> porClasse;
  std::map<std::string, int> porTexto;
  for (const Operacao& o : r.ops)
    if (o.resultado != "ok") {
      porClasse[o.resultado + " " + o.classe]++;
      porTexto[o.resultado + " " + o.tipo + ": " + (o.texto.empty() ? "(sem texto)" : o.texto.substr(0, 140))]++;
    }
  std::string classes;
  for (const auto& [classe, n] : porClasse) classes += (classes.empty() ? "" : ", ") + classe + " × " + std::to_string(n);
  std::printf("  falhas por tipo: %s\n", classes.empty() ? "nenhuma" : classes.c_str());
  for (const auto& [texto, n] : porTexto) std::printf("  %3d × %s\n", n, texto.c_str());
  std::printf("  boletos feitos no faturamento: %lld\n", static_cast<long long>(r.boletos));
  std::printf("  sessões das mesas ao fim: %d, com transação aberta: %d\n", r.sessoesVistas, r.sessoesEmTransacao);
  for (const std::string& f : r.falhas) std::printf("  FALHOU: %s\n", f.c_str());
  if (r.falhas.empty()) std::printf("  conferência: nada repetido, nada pulado, nada pela metade, nenhum erro\n");
  std::fflush(stdout);
}

// --- processes of the run

// A process of this program: its standard input written here, its output read here.
struct Processo {
  pid_t pid = -1;
  int entrada = -1;  // the child's standard input
  int saida = -1;    // the child's standard output and error, -1 when it writes to ours
};

// Starts this program with `args` and `extra` added to the environment. A guard gets a session
// of its own (a Ctrl-C or a kill of the run's process group does not reach it); any other child
// dies with this process.
Processo Inicia(const std::string& programa, const std::vector<std::string>& args,
                const std::vector<std::string>& extra, bool guarda) {
  std::vector<std::string> argumentos{programa};
  argumentos.insert(argumentos.end(), args.begin(), args.end());
  std::vector<std::string> ambiente(extra);
  for (char** e = environ; *e; ++e) ambiente.emplace_back(*e);
  // Made before the fork: the child only calls what is safe between fork and exec.
  std::vector<char*> argv, envp;
  for (std::string& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : ambiente) envp.push_back(e.data());
  envp.push_back(nullptr);
  int in[2], out[2] = {-1, -1};
  if (pipe2(in, O_CLOEXEC) != 0 || (!guarda && pipe2(out, O_CLOEXEC) != 0))
    throw std::runtime_error("não foi possível criar os canais de um processo da carga");
  const pid_t pai = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("não foi possível iniciar um processo da carga");
  if (pid == 0) {
    if (guarda) {
      setsid();
    } else {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != pai) _exit(1);
    }
    dup2(in[0], 0);
    if (!guarda) {
      dup2(out[1], 1);
      dup2(out[1], 2);
    }
    execve(programa.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(in[0]);
  Processo p;
  p.pid = pid;
  p.entrada = in[1];
  if (!guarda) {
    close(out[1]);
    p.saida = out[0];
  }
  return p;
}

// The guard of one run's database and logins: a process that waits for this one's end, however
// it comes (a return, a failure, a signal, a kill), and then drops them.
class Guarda {
public:
  Guarda(const std::string& programa, const std::string& base) : p_(Inicia(programa, {"--guarda", base}, {}, true)) {}
  Guarda(const Guarda&) = delete;
  Guarda& operator=(const Guarda&) = delete;
  ~Guarda() { Termina(); }
  // Hands the run over to the guard and waits for its drops: true when nothing is left.
  bool Termina() {
    if (p_.pid < 0) return limpo_;
    close(p_.entrada);
    int estado = 0;
    while (waitpid(p_.pid, &estado, 0) < 0 && errno == EINTR) {
    }
    p_.pid = -1;
    limpo_ = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return limpo_;
  }

private:
  Processo p_;
  bool limpo_ = false;
};

// The guard's side: waits until the run's process is gone (its end of the pipe closes), then
// drops the run's database, with every session still on it, and every login of its prefix.
int Guardiao(const std::string& base) {
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) signal(s, SIG_IGN);
  char lixo[64];
  while (true) {
    const ssize_t n = ::read(0, lixo, sizeof lixo);
    if (n == 0 || (n < 0 && errno != EINTR)) break;
  }
  std::error_code semErro;
  std::filesystem::remove_all(PastaDaCarga(base), semErro);
  try {
    auto a = db::PgConnection::Open(std::getenv("TALVO_PG"));
    a->Execute("DROP DATABASE IF EXISTS " + base + " WITH (FORCE)");
    const std::string logins =
        a->QueryValue("SELECT string_agg(rolname, ' ') FROM pg_roles WHERE starts_with(rolname, :p)",
                      {{"p", base + "_"}})
            .AsString();
    std::istringstream nomes(logins);
    for (std::string nome; nomes >> nome;) a->Execute("DROP ROLE IF EXISTS \"" + nome + "\"");
    const int64_t sobra =
        a->QueryValue("SELECT (SELECT COUNT(*) FROM pg_roles WHERE starts_with(rolname, :p)) + "
                      "(SELECT COUNT(*) FROM pg_database WHERE datname = :b)",
                      {{"p", base + "_"}, {"b", base}})
            .AsInteger();
    if (sobra) throw std::runtime_error(std::to_string(sobra) + " logins ou bases ficaram no servidor");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "carga de mesas: não foi possível apagar a base %s e seus logins: %s\n", base.c_str(),
                 e.what());
    return 1;
  }
}

// A database name no other run takes, even of a run killed before its guard could drop it.
std::string NomeDaBase() {
  static int n = 0;
  std::random_device rd;
  char nome[64];
  std::snprintf(nome, sizeof nome, "talvo_carga_%d_%08x_%d", static_cast<int>(getpid()), rd(), ++n);
  return nome;
}

// Where the desks wait for each other: when every desk still running has said it is ready,
// each is told to go on (or, once the run's time is up, to stop); when every one has said it
// is done, the server's sessions are looked at before they may leave.
class PontoDeEncontro {
public:
  PontoDeEncontro(int mesas, Relogio::time_point prazo, std::function<void()> aoFim)
      : vivas_(mesas), prazo_(prazo), aoFim_(std::move(aoFim)) {}
  void Chega(int entrada, bool fim) {
    std::lock_guard<std::mutex> g(trava_);
    esperando_.push_back(entrada);
    if (fim) ++fins_;
    Avalia();
  }
  void Saiu(int entrada) {
    std::lock_guard<std::mutex> g(trava_);
    --vivas_;
    esperando_.erase(std::remove(esperando_.begin(), esperando_.end(), entrada), esperando_.end());
    Avalia();
  }

private:
  void Avalia() {
    if (vivas_ <= 0 || static_cast<int>(esperando_.size()) < vivas_) return;
    const bool todosNoFim = fins_ == static_cast<int>(esperando_.size());
    if (todosNoFim) aoFim_();
    const char palavra = !todosNoFim && Relogio::now() < prazo_ ? 'c' : 'f';
    for (int fd : esperando_)
      if (::write(fd, &palavra, 1) != 1) {
        // a desk that is gone is counted when its output ends
      }
    esperando_.clear();
    fins_ = 0;
  }
  std::mutex trava_;
  int vivas_;
  Relogio::time_point prazo_;
  std::function<void()> aoFim_;
  std::vector<int> esperando_;
  int fins_ = 0;
};

// One run at one size: a database and logins of its own, the desks as processes, the checks.
bool Executa(const std::string& programa, Tamanho t, int segundos, int esperaDialogo) {
  const std::string admin = std::getenv("TALVO_PG");
  const std::string base = NomeDaBase();
  Guarda guarda(programa, base);
  std::vector<std::string> senhas;
  for (int m = 1; m <= t.mesas; ++m) senhas.push_back(SenhaAleatoria());
  const std::string segredo = SenhaAleatoria();
  Rodada r;
  {
    auto a = db::PgConnection::Open(admin);
    a->Execute("CREATE DATABASE " + base);
    // The logins of this database are named apart from every other's on the server.
    a->Execute("ALTER DATABASE " + base + " SET talvo.login_prefix = '" + base + "_'");
  }
  auto c = db::Connection::OpenServer(admin + " dbname=" + base);
  c->Server()->InstallServerSupport();
  database::LoadSchema(*c);
  Prepara(*c, t, senhas, segredo);
  std::mutex trava;
  const Relogio::time_point inicio = Relogio::now();
  PontoDeEncontro encontro(t.mesas, inicio + std::chrono::seconds(segundos), [&] {
    r.sessoesVistas = static_cast<int>(
        c->QueryValue("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                      "pid <> pg_backend_pid() AND starts_with(usename, :p)",
                      {{"p", base + "_"}})
            .AsInteger());
    r.sessoesEmTransacao = static_cast<int>(
        c->QueryValue("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                      "pid <> pg_backend_pid() AND starts_with(usename, :p) AND state LIKE 'idle in transaction%'",
                      {{"p", base + "_"}})
            .AsInteger());
  });
  std::vector<Processo> mesas;
  std::vector<std::thread> leitores;
  std::vector<std::thread> vigias;  // made under `trava`: joined after the readers
  for (int m = 1; m <= t.mesas; ++m) {
    mesas.push_back(Inicia(programa,
                           {"--mesa", std::to_string(m), "--base", base, "--mesas", std::to_string(t.mesas),
                            "--rodadas", std::to_string(t.rodadas), "--espera-dialogo",
                            std::to_string(m == 1 ? esperaDialogo : 0)},
                           {std::string(kSenhaMesa) + "=" + senhas[static_cast<size_t>(m - 1)],
                            "TALVO_ROLE_PASSWORD=" + segredo},
                           false));
    const Processo p = mesas.back();
    leitores.emplace_back([&, p, m] {
      FILE* saida = fdopen(p.saida, "r");
      char linha[8192];
      while (saida && std::fgets(linha, sizeof linha, saida)) {
        std::string l(linha);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        std::istringstream in(l);
        std::string tag;
        in >> tag;
        if (tag == "PRONTO") {
          encontro.Chega(p.entrada, false);
          continue;
        }
        if (tag == "FIM") {
          int aberta = 0;
          in >> aberta;
          {
            std::lock_guard<std::mutex> g(trava);
            ++r.mesasTerminadas;
            r.transacoesAbertas += aberta;
          }
          encontro.Chega(p.entrada, true);
          continue;
        }
        std::lock_guard<std::mutex> g(trava);
        if (tag == "OP") {
          Operacao o;
          o.mesa = m;
          in >> o.tipo >> o.inicio >> o.fim >> o.resultado >> o.classe;
          std::getline(in, o.texto);
          if (!o.texto.empty() && o.texto[0] == ' ') o.texto.erase(0, 1);
          r.ops.push_back(o);
        } else if (tag == "DIALOGO") {
          int64_t de = 0, ate = 0, sessao = 0;
          in >> de >> ate >> sessao;
          r.dialogos.emplace_back(de, ate);
          // While the question waits, the server is asked whether any session waits on a lock
          // of the questioned desk's session: a lock held across the question shows at once.
          vigias.emplace_back([&, ate, sessao] {
            int maximo = 0;
            try {
              auto v = db::PgConnection::Open(admin + " dbname=" + base);
              while (AgoraMs() < ate - 100) {
                const int n = static_cast<int>(
                    v->QueryValue("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                  ":s = ANY(pg_blocking_pids(pid))",
                                  {{"s", sessao}})
                        .AsInteger());
                maximo = std::max(maximo, n);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
            } catch (const std::exception& e) {
              std::fprintf(stderr, "carga de mesas: não foi possível olhar as travas da pergunta: %s\n", e.what());
              maximo = -1;
            }
            std::lock_guard<std::mutex> g(trava);
            r.esperandoPergunta = maximo < 0 ? maximo : std::max(r.esperandoPergunta, maximo);
          });
        } else if (std::getenv("TALVO_CARGA_VERBOSO")) {
          std::fprintf(stderr, "mesa %d: %s\n", m, l.c_str());
        }
      }
      if (saida) std::fclose(saida);
      encontro.Saiu(p.entrada);
      int estado = 0;
      waitpid(p.pid, &estado, 0);
    });
  }
  for (std::thread& l : leitores) l.join();
  for (std::thread& v : vigias) v.join();
  for (const Processo& p : mesas) close(p.entrada);
  r.segundos = std::chrono::duration<double>(Relogio::now() - inicio).count();
  Confere(*c, t, r);
  Imprime(t, r);
  c.reset();
  if (!guarda.Termina()) {
    std::printf("  FALHOU: a base %s e seus logins não foram apagados do servidor\n", base.c_str());
    return false;
  }
  return r.falhas.empty();
}

// This program's own file, for its desks.
std::string Programa() {
  char caminho[4096];
  const ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
  if (n <= 0) throw std::runtime_error("não foi possível achar o próprio programa");
  return std::string(caminho, static_cast<size_t>(n));
}

int Trabalhador(int mesa, const std::string& base, int mesas, int rodadas, int espera) {
  const char* admin = std::getenv("TALVO_PG");
  const char* senha = std::getenv(kSenhaMesa);
  if (!senha) throw std::runtime_error("a mesa não recebeu a senha do seu login");
  Mesa m;
  m.numero = mesa;
  m.rodadas = rodadas;
  m.balcao->esperaGuardada = espera;
  // The slip maker billing calls, as the plug-in installs it; the desk's slips in a folder of its own.
  InstalaBoletoFaturamento();
  const std::filesystem::path pasta = PastaDaCarga(base) / Usuario(mesa);
  std::filesystem::create_directories(pasta);
  slip::Titulo::DefinePastaSaida(QString::fromStdString(pasta.string()));
  setenv("TMPDIR", pasta.c_str(), 1);
  m.c = db::Connection::OpenServer(std::string(admin) + " dbname=" + base);
  m.c->Login(Usuario(mesa), senha);
  unsetenv(kSenhaMesa);
  Tamanho t;
  t.mesas = mesas;
  t.rodadas = rodadas;
  return m.Trabalha(t.Romaneios(), mesas);
}

}  // namespace

int main(int argc, char** argv) {
  int mesas = 16, rodadas = 8, segundos = 120, espera = 1500, mesa = 0;
  std::string base, series, guarda;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    auto numero = [&] { return static_cast<int>(std::strtol(v.c_str(), nullptr, 10)); };
    if (a == "--mesas") mesas = numero();
    else if (a == "--rodadas") rodadas = numero();
    else if (a == "--segundos") segundos = numero();
    else if (a == "--espera-dialogo") espera = numero();
    else if (a == "--mesa") mesa = numero();
    else if (a == "--base") base = v;
    else if (a == "--series") series = v;
    else if (a == "--guarda") guarda = v;
    else {
      std::fprintf(stderr, "opção desconhecida: %s\n", a.c_str());
      return 2;
    }
  }
  if (!std::getenv("TALVO_PG")) {
    std::printf("sem servidor: TALVO_PG não nomeia um servidor PostgreSQL\n");
    return 77;
  }
  if (!guarda.empty()) return Guardiao(guarda);
  // A desk that is gone is seen when its output ends, not by a signal on writing to it.
  signal(SIGPIPE, SIG_IGN);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TALVO_TEST_BACKEND", "postgresql", 1);
  QApplication qt(argc, argv);
  database::RegisterPackages();
  try {
    if (mesa > 0) return Trabalhador(mesa, base, mesas, rodadas, espera);
    std::vector<int> tamanhos;
    if (series.empty()) tamanhos.push_back(mesas);
    std::istringstream in(series);
    for (std::string s; std::getline(in, s, ',');) tamanhos.push_back(static_cast<int>(std::strtol(s.c_str(), nullptr, 10)));
    bool tudo = true;
    for (int n : tamanhos) {
      Tamanho t;
      t.mesas = n;
      t.rodadas = rodadas;
      tudo = Executa(Programa(), t, segundos, espera) && tudo;
    }
    return tudo ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
