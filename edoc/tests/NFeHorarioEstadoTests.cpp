// The times a note states are the machine's instant on the issuing state's own clock, whatever
// zone the machine (or the server) keeps: the NF-e text's dhEmi and dhSaiEnt (the DANFE prints the
// latter's time as written) for a load list billed now, and the cancellation event's dhEvento.
// Each is accepted by the demo authority's check that an issue or event does not come after its
// receipt. Brazil keeps no summer hour since 2019: MS, MT and AM are four hours behind UTC, SP three.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/UtcOffset.h"
#include "platform/fiscal/tests/FakeSefaz.h"

namespace {

class HorarioEstado : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    if (const char* tz = std::getenv("TZ")) tz_ = tz, temTz_ = true;
  }
  void TearDown() override {
    if (temTz_) setenv("TZ", tz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    DemoSessionTest::TearDown();
  }
  // The machine's clock (and, on the server, the session's) in zone `zona`.
  void Relogio(const char* zona) {
    setenv("TZ", zona, 1);
    tzset();
    if (database::TestsOnServer()) session_->Execute(std::string("SET TIME ZONE '") + zona + "'");
  }
  std::string tz_;
  bool temTz_ = false;
};

// Seconds since the epoch of "2027-01-01T13:42:10-04:00"; -1 for another text.
long long Instante(const std::string& dh) {
  if (dh.size() != 25 || (dh[19] != '-' && dh[19] != '+')) return -1;
  std::tm tm{};
  tm.tm_year = std::stoi(dh.substr(0, 4)) - 1900;
  tm.tm_mon = std::stoi(dh.substr(5, 2)) - 1;
  tm.tm_mday = std::stoi(dh.substr(8, 2));
  tm.tm_hour = std::stoi(dh.substr(11, 2));
  tm.tm_min = std::stoi(dh.substr(14, 2));
  tm.tm_sec = std::stoi(dh.substr(17, 2));
  const int fuso = (std::stoi(dh.substr(20, 2)) * 60 + std::stoi(dh.substr(23, 2))) * 60;
  return static_cast<long long>(timegm(&tm)) + (dh[19] == '-' ? fuso : -fuso);
}

long long Agora() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The value of a field line of the note's text.
std::string Campo(const TNFe& nfe, const std::string& campo) {
  std::string valor;
  ValorTx2(nfe.NFe, campo, valor);
  return valor;
}

struct Caso {
  const char* uf;
  const char* fuso;
};
constexpr Caso kEstados[] = {{"MS", "-04:00"}, {"MT", "-04:00"}, {"SP", "-03:00"}, {"AM", "-04:00"}};
constexpr const char* kRelogios[] = {"UTC", "America/Sao_Paulo"};

TEST_F(HorarioEstado, ANoteBilledNowStatesTheMachinesInstantOnTheIssuingStatesClock) {
  for (const char* relogio : kRelogios) {
    for (const Caso& k : kEstados) {
      SCOPED_TRACE(std::string(k.uf) + " with the machine's clock in " + relogio);
      Relogio(relogio);
      session_->StartTransaction();
      session_->ExecuteWith("UPDATE TALVO_FIS.EMPRESA SET UF = :uf WHERE CODIGO_EMPRESA = 1", {{"uf", k.uf}});
      // Billed on the machine's today: the demo's open billing date is the day it was built, which a
      // state ahead of the firm's clock (SP after 23:00 in Campo Grande) has already left behind.
      session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 0 WHERE CODIGO_EMPRESA = 1");
      const long long antes = Agora();
      const db::Value data = session_->QueryValue("SELECT TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(1) FROM DUAL");
      session_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(2, :d); END;", {{"d", data}});
      const long long depois = Agora();
      TNFe nfe;
      nfe.id_nota = session_
                        ->QueryValue("SELECT MIN(NS.ID_NOTA_FISCAL) FROM TALVO_MAT.NOTA_SAIDA NS"
                                     " WHERE NS.SEQUENCIAL_ROMANEIO = 2 AND NS.ID_NOTA_FISCAL IS NOT NULL")
                        .AsFloat();
      OpcoesTx2NFe opcoes;
      opcoes.ambiente = "Homologação";
      MontaTx2NFe(nfe, opcoes);
      session_->Rollback();

      for (const char* campo : {"dhEmi_B09", "dhSaiEnt_B10"}) {
        const std::string dh = Campo(nfe, campo);
        SCOPED_TRACE(std::string(campo) + " " + dh);
        ASSERT_EQ(dh.size(), 25u);
        EXPECT_EQ(dh.substr(19), k.fuso);
        // The same instant as the machine's clock while it billed (the text keeps whole seconds).
        EXPECT_GE(Instante(dh), antes - 1);
        EXPECT_LE(Instante(dh), depois);
        EXPECT_TRUE(fiscal::test::FakeSefaz::notAfterNow(dh));
      }
    }
  }
}

TEST_F(HorarioEstado, TheCancellationEventStatesNowOnTheIssuingStatesClock) {
  for (const char* relogio : kRelogios) {
    for (const Caso& k : kEstados) {
      SCOPED_TRACE(std::string(k.uf) + " with the machine's clock in " + relogio);
      Relogio(relogio);
      // The event's offset as the cancellation reads it for the note's company, and its time.
      const std::string fuso =
          session_->QueryValue("SELECT TALVO.FUSO_HORARIO_UF(:uf) FROM DUAL", {{"uf", k.uf}}).AsString();
      EXPECT_EQ(fuso, k.fuso);
      const long long antes = Agora();
      const std::string dh = FormataDataHoraXml(fuso, db::NowAtOffset(fuso));
      SCOPED_TRACE("dhEvento " + dh);
      EXPECT_GE(Instante(dh), antes);
      EXPECT_LE(Instante(dh), Agora());
      EXPECT_TRUE(fiscal::test::FakeSefaz::notAfterNow(dh));
    }
  }
}

// The authority's own check, which the tests above lean on: an hour ahead is refused, now is not.
TEST(AutoridadeHorario, AnIssueAfterTheReceiptIsRefused) {
  const db::TDateTime agora = db::NowAtOffset("-04:00");
  EXPECT_TRUE(fiscal::test::FakeSefaz::notAfterNow(FormataDataHoraXml("-04:00", agora)));
  EXPECT_FALSE(fiscal::test::FakeSefaz::notAfterNow(FormataDataHoraXml("-04:00", agora + 1.0 / 24)));
  // Brasília's wall clock labelled with Mato Grosso do Sul's offset: an hour ahead.
  EXPECT_FALSE(fiscal::test::FakeSefaz::notAfterNow(FormataDataHoraXml("-04:00", db::NowAtOffset("-03:00"))));
  EXPECT_FALSE(fiscal::test::FakeSefaz::notAfterNow("2027-01-01T13:42:10"));
}

}  // namespace
